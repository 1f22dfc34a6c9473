/*
 * Implements the parts of a component that touch its node and runtime: enabling, destruction,
 * phase marking and routines. Enabling before Awake or on an inactive node only records the flag,
 * without calling a hook. The calls that stop routines do nothing once the runtime is gone.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Runtime::NoteSceneChange();
    if (!awoken_ || destroyed_ || !node_ || !node_->ActiveInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // Set before the hook runs, so a SetEnabled(false) from inside OnEnable still gets its
        // matching OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

void Component::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    Runtime::NoteHierarchyChange();  // GetComponent no longer finds it
    Node* node = component->node_;
    if (node && node->GetRuntime()) {
        node->GetRuntime()->QueueDestroy(component->shared_from_this());
    } else if (node) {
        // Without a runtime there is no end of frame to wait for, so the component is detached at
        // once.
        node->DetachComponentNow(component);
    }
}

void Component::Update() {
    MarkIdle(kUpdate);
}

void Component::FixedUpdate() {
    MarkIdle(kFixedUpdate);
}

void Component::LateUpdate() {
    MarkIdle(kLateUpdate);
}

// Reached from inside a running phase, so the lists are only marked stale here, not changed while
// being walked.
void Component::MarkIdle(PhaseBit phase) {
    idlePhases_ |= phase;
    if (node_ && node_->GetRuntime()) node_->GetRuntime()->phaseListsStale_ = true;
}

int Component::StartRoutine(Routine routine) {
    if (!node_ || !node_->ActiveInHierarchy() || destroyed_) {
        Log::Warning("StartRoutine: the component's node is not active; the routine does not run");
        return 0;
    }
    return Runtime::Instance().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(int id) {
    if (Runtime* runtime = Runtime::Alive()) runtime->StopRoutine(id);
}

void Component::StopAllRoutines() {
    if (Runtime* runtime = Runtime::Alive()) runtime->StopRoutinesOf(this);
}

}  // namespace engine
