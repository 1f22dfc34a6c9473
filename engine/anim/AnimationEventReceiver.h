#pragma once

#include "engine/anim/AnimationEvent.h"

namespace engine {

class Component;
class Node;

// Implemented by a component that wants the events of the clip players on its node.
class AnimationEventReceiver {
public:
    // `sender` is the player whose clip passed the event.
    virtual void OnAnimationEvent(const AnimationEvent& event, Component& sender) = 0;

    // Tells every receiver among the components of `node`, in component order.
    static void Send(Node& node, const AnimationEvent& event, Component& sender);

protected:
    ~AnimationEventReceiver() = default;
};

}  // namespace engine
