#pragma once

namespace engine {

class Collider2D;

// Implemented by a component that wants a call on every physics step while a collider stays
// inside a trigger (from the step after it entered). Kept apart from ITriggerHandler so the
// per-step walk only reaches components that asked for it.
class ITriggerStayHandler {
public:
    virtual ~ITriggerStayHandler() = default;
    virtual void OnTriggerStay2D(Collider2D* other) = 0;
};

}  // namespace engine
