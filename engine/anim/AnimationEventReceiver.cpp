#include "engine/anim/AnimationEventReceiver.h"

#include "engine/core/Node.h"

namespace engine {

void AnimationEventReceiver::Send(Node& node, const AnimationEvent& event, Component& sender) {
    // By index: a receiver may add components while it handles the event.
    const auto& components = node.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c))
            receiver->OnAnimationEvent(event, sender);
    }
}

}  // namespace engine
