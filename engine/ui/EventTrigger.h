/*
 * Routes each pointer callback to the listener list for its kind. The On... overrides name their
 * kind and go through Fire, which looks the list up with ListFor and invokes it. WantsPointerEvent
 * reads the same lists, so adding or removing a listener changes at once which events the trigger
 * asks for.
 */
#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/input/CallbackList.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

// Calls listeners for chosen kinds of pointer event on its node. It takes only the kinds it
// has listeners for: a trigger with a click listener lets a drag pass on to the scroll view
// behind it.
class EventTrigger : public ComponentOf<EventTrigger>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler,
                     public ICancelHandler,
                     public IPointerEventFilter {
public:
    using Callback = std::function<void(PointerEventData&)>;

    // Returns an id for RemoveListener.
    int AddListener(PointerEventKind kind, Callback callback);
    void RemoveListener(PointerEventKind kind, int id);
    void RemoveAllListeners(PointerEventKind kind);
    void RemoveAllListeners();
    bool HasListeners(PointerEventKind kind) const;

    // Computed from the lists on each call, so there is no separate flag to keep in step with
    // them.
    bool WantsPointerEvent(PointerEventKind kind) const override { return HasListeners(kind); }

    void OnPointerDown(PointerEventData& e) override { Fire(PointerEventKind::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(PointerEventKind::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(PointerEventKind::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Fire(PointerEventKind::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Fire(PointerEventKind::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(PointerEventKind::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(PointerEventKind::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Fire(PointerEventKind::Scroll, e); }
    void OnCancel(PointerEventData& e) override { Fire(PointerEventKind::Cancel, e); }

private:
    using List = CallbackList<PointerEventData&>;
    // The kind's numeric value is the index, unchecked, so it must be below
    // kPointerEventKindCount.
    List& ListFor(PointerEventKind kind) { return lists_[static_cast<size_t>(kind)]; }
    const List& ListFor(PointerEventKind kind) const { return lists_[static_cast<size_t>(kind)]; }
    // Listeners get the event by reference, so a change one of them makes to it is seen by those
    // called later.
    void Fire(PointerEventKind kind, PointerEventData& e) { ListFor(kind).Invoke(e); }

    // One list per kind, indexed by the enum value; a new kind needs the count raised with it.
    std::array<List, kPointerEventKindCount> lists_;
};

}  // namespace engine
