#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

Runtime::Runtime() {
    root_ = Node::Create("");
    root_->isRuntimeRoot_ = true;
    root_->runtime_ = this;
    root_->activeInHierarchy_ = true;
    root_->sizeDelta_ = {720, 1280};
    scratch_.reserve(1024);
    for (auto* list : {&fixedList_, &startList_, &updateList_, &lateList_}) list->reserve(256);
    routines_.reserve(64);
}

Runtime::~Runtime() = default;

Node* Runtime::FindNode(std::string_view path) const {
    return root_->Find(path);
}

int Runtime::AddHook(Phase phase, std::function<void()> hook, int order) {
    int id = nextHookId_++;
    HookEntry entry{id, phase, order, std::move(hook)};
    auto pos =
        std::upper_bound(hooks_.begin(), hooks_.end(), entry, [](const HookEntry& a, const HookEntry& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
    hooks_.insert(pos, std::move(entry));
    return id;
}

void Runtime::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

void Runtime::RunHooks(Phase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) hooks_[i].fn();
}

void Runtime::Collect() {
    // Unchanged scene, same list: only flags the frame checks per component anyway can differ.
    if (collectedAt_ != sceneVersion_) {
        scratch_.clear();
        CollectFrom(root_.get());
        collectedAt_ = sceneVersion_;
        phaseListsStale_ = true;
    }
    if (phaseListsStale_) BuildPhaseLists();
}

void Runtime::BuildPhaseLists() {
    fixedList_.clear();
    startList_.clear();
    updateList_.clear();
    lateList_.clear();
    // Leaving a component out of a phase is exact: that phase's call is the empty default for
    // it. A component not started yet has run no default, so FixedUpdate's list (where it
    // starts on a physics step) holds it.
    for (Component* c : scratch_) {
        const uint8_t idle = c->idlePhases_;
        if (!(idle & Component::kFixedUpdate)) fixedList_.push_back(c);
        if (!c->started_) startList_.push_back(c);
        if (!(idle & Component::kUpdate)) updateList_.push_back(c);
        if (!(idle & Component::kLateUpdate)) lateList_.push_back(c);
    }
    phaseListsStale_ = false;
}

bool Runtime::StillActive(const Component* c) const {
    return collectedAt_ == sceneVersion_ || c->IsActiveAndEnabled();
}

void Runtime::CollectFrom(Node* node) {
    if (!node->activeInHierarchy_ || node->destroyed_) return;
    for (auto& c : node->components_)
        if (c->enabled_ && c->awoken_ && !c->destroyed_) scratch_.push_back(c.get());
    for (auto& child : node->children_) CollectFrom(child.get());
}

void Runtime::EnsureStarted(Component* c) {
    if (!c->started_) {
        c->started_ = true;
        // Started components leave the start list, and FixedUpdate's unless they have one.
        if (c->node_ && c->node_->runtime_) c->node_->runtime_->phaseListsStale_ = true;
        c->Start();
    }
}

void Runtime::Tick(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    Input::BeginFrame();
    RunHooks(Phase::PreUpdate);

    const double step = Time::kFixedDeltaTime;
    fixedAccumulator_ += Time::DeltaTime();
    int steps = 0;
    // The small tolerance keeps 0.02 s steps from drifting against 1/60 s frames.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        Time::SetInFixedStep(true);
        Collect();
        // The lists are snapshots: what a call adds or enables waits for the next phase, and
        // anything a call deactivates is skipped by the checks.
        const size_t n = fixedList_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedList_[i];
            if (!StillActive(c)) continue;
            EnsureStarted(c);
            if (StillActive(c)) c->FixedUpdate();
        }
        RunHooks(Phase::FixedStep);
        Time::SetInFixedStep(false);
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = 0;

    Collect();
    const size_t starting = startList_.size();
    for (size_t i = 0; i < starting; ++i)
        if (StillActive(startList_[i])) EnsureStarted(startList_[i]);
    const size_t updating = updateList_.size();
    for (size_t i = 0; i < updating; ++i)
        if (StillActive(updateList_[i])) updateList_[i]->Update();

    RunHooks(Phase::AfterUpdate);
    RunRoutines();

    Collect();
    const size_t late = lateList_.size();
    for (size_t i = 0; i < late; ++i)
        if (lateList_[i]->started_ && StillActive(lateList_[i])) lateList_[i]->LateUpdate();

    RunHooks(Phase::LateFrame);
    FlushDestroyed();
}

void Runtime::Advance(double seconds, float frameDelta) {
    // Counted in frames so that repeated calls do not accumulate rounding.
    long frames = static_cast<long>(seconds / frameDelta + 0.5);
    for (long i = 0; i < frames; ++i) Tick(frameDelta);
}

int Runtime::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    int id = nextRoutineId_++;
    // Runs at once up to its first wait, as a started routine does.
    if (!routine.Step()) return id;
    RoutineEntry entry{id, owner->weak_from_this(), owner, std::move(routine)};
    if (runningRoutines_)
        routinesAdded_.push_back(std::move(entry));
    else
        routines_.push_back(std::move(entry));
    return id;
}

void Runtime::StopRoutine(int id) {
    for (auto& r : routines_)
        if (r.id == id) r.stopped = true;
    for (auto& r : routinesAdded_)
        if (r.id == id) r.stopped = true;
}

void Runtime::StopRoutinesOf(const Component* owner) {
    for (auto& r : routines_)
        if (r.ownerRaw == owner) r.stopped = true;
    for (auto& r : routinesAdded_)
        if (r.ownerRaw == owner) r.stopped = true;
}

size_t Runtime::RoutineCount() const {
    size_t count = 0;
    for (auto& r : routines_) count += !r.stopped;
    for (auto& r : routinesAdded_) count += !r.stopped;
    return count;
}

void Runtime::RunRoutines() {
    runningRoutines_ = true;
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& entry = routines_[i];
        if (entry.stopped) continue;
        auto owner = entry.owner.lock();
        if (!owner || owner->destroyed_ || !owner->node_ || !owner->node_->ActiveInHierarchy() ||
            owner->node_->IsDestroyedInHierarchy()) {
            entry.stopped = true;
            continue;
        }
        // Entries do not move during this walk: routines started now go to routinesAdded_.
        if (!entry.routine.Step()) entry.stopped = true;
    }
    runningRoutines_ = false;
    // Frames are destroyed here, outside any resume.
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.stopped; });
    for (auto& added : routinesAdded_)
        if (!added.stopped) routines_.push_back(std::move(added));
    routinesAdded_.clear();
}

void Runtime::QueueDestroy(std::shared_ptr<Node> node) {
    pendingNodes_.push_back(std::move(node));
}

void Runtime::QueueDestroy(std::shared_ptr<Component> component) {
    pendingComponents_.push_back(std::move(component));
}

void Runtime::FlushDestroyed() {
    // OnDestroy handlers may destroy more: drain until nothing is pending.
    while (!pendingComponents_.empty() || !pendingNodes_.empty()) {
        for (size_t i = 0; i < pendingComponents_.size(); ++i) {
            auto c = pendingComponents_[i];
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            StopRoutinesOf(c.get());
            if (c->awoken_ && !c->onDestroyCalled_) {
                c->onDestroyCalled_ = true;
                c->OnDestroy();
            }
            if (c->node_) c->node_->DetachComponentNow(c.get());
        }
        pendingComponents_.clear();
        for (size_t i = 0; i < pendingNodes_.size(); ++i) {
            auto node = pendingNodes_[i];
            node->DestroyNow();
        }
        pendingNodes_.clear();
    }
    // Drop stopped routines whose frames may point at what was just destroyed.
    if (!runningRoutines_) std::erase_if(routines_, [](const RoutineEntry& r) { return r.stopped; });
}

void Runtime::DestroyScene() {
    while (!root_->children_.empty()) {
        auto child = root_->children_.back();
        child->DestroyNow();
    }
    pendingNodes_.clear();
    pendingComponents_.clear();
    routines_.clear();
    routinesAdded_.clear();
    NoteHierarchyChange();
}

}  // namespace engine
