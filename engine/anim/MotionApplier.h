#pragma once

#include "engine/anim/Motion.h"

namespace engine {

class Node;

// Applies a Motion to a node as a change on top of whatever else moves it: each call takes
// back the previous frame's offset and adds the new one, so a tween of the same node still
// lands where it should.
class MotionApplier {
public:
    void Apply(Node& node, const Motion& motion, double t);
    // Takes the applied offset back off the node.
    void Remove(Node& node);
    bool Active() const { return active_; }

private:
    Motion::Offset applied_;
    bool active_ = false;
};

}  // namespace engine
