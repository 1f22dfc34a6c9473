/*
 * Hands each call to the listener list of its event kind. An id has to be removed under the same
 * kind it was added with, because no other list is searched.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

int EventTrigger::AddListener(PointerEventKind kind, Callback callback) {
    return ListFor(kind).AddListener(std::move(callback));
}

void EventTrigger::RemoveListener(PointerEventKind kind, int id) {
    ListFor(kind).RemoveListener(id);
}

void EventTrigger::RemoveAllListeners(PointerEventKind kind) {
    ListFor(kind).RemoveAllListeners();
}

void EventTrigger::RemoveAllListeners() {
    for (auto& list : lists_) list.RemoveAllListeners();
}

bool EventTrigger::HasListeners(PointerEventKind kind) const {
    return !ListFor(kind).Empty();
}

}  // namespace engine
