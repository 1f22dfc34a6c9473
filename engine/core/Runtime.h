#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Component;

// The frame loop and the scene graph's root. One per context.
//
// A frame, in order: pre-update hooks (input); fixed steps for the accumulated scaled time
// (components' FixedUpdate, then fixed-step hooks such as physics); Start for new components;
// Update; after-update hooks (tweens); routines; LateUpdate; late-frame hooks (rendering);
// then every node and component destroyed during the frame is removed.
class Runtime {
public:
    enum class Phase { PreUpdate, FixedStep, AfterUpdate, LateFrame };
    static constexpr int kMaxFixedStepsPerFrame = 17;  // a third of a second of physics

    // The current context's runtime.
    static Runtime& Instance() { return Context::Current().Get<Runtime>(); }
    // The same, or null when no context exists or its runtime is being torn down: for the
    // paths that also run when a node outlives its scene.
    static Runtime* Alive() { return Context::Exists() ? Context::Current().Find<Runtime>() : nullptr; }

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The invisible root; its children are the scene roots. Its size is the canvas size.
    Node* Root() const { return root_.get(); }
    // Looks up a node by a "/"-separated path from the scene roots, active or not.
    Node* FindNode(std::string_view path) const;

    // Runs one frame of `unscaledDelta` real seconds.
    void Tick(float unscaledDelta);
    // Runs frames of 1/60 s until `seconds` of unscaled time have passed.
    void Advance(double seconds, float frameDelta = 1.0f / 60.0f);

    // Engine systems (tweens, physics, input, rendering) hook into the frame here. Hooks of
    // one phase run by ascending order, then by registration.
    int AddHook(Phase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(int id);

    int StartRoutine(Component* owner, Routine routine);
    void StopRoutine(int id);
    void StopRoutinesOf(const Component* owner);
    size_t RoutineCount() const;

    // Destroys every scene node at once (their OnDisable and OnDestroy run) and drops every
    // routine. The context does it first when it ends, while every system is still alive; a
    // game drops its scene this way before the renderer whose textures the scene holds.
    void DestroyScene();

    // Counters that per-frame caches compare against instead of walking the tree again.
    // The scene version moves with anything that changes which components a frame runs or in
    // what order: activity, enabling, waking, destruction, attaching, parents, sibling order.
    // The hierarchy version moves only with parents and with components attached or removed.
    // A node changing outside any context (a detached tree outliving its game) changes no
    // scene, so it moves no counter.
    static uint64_t SceneVersion() { return Instance().sceneVersion_; }
    static uint64_t HierarchyVersion() { return Instance().hierarchyVersion_; }
    static void NoteSceneChange() {
        if (Runtime* runtime = Alive()) ++runtime->sceneVersion_;
    }
    static void NoteHierarchyChange() {
        if (Runtime* runtime = Alive()) {
            ++runtime->hierarchyVersion_;
            ++runtime->sceneVersion_;
        }
    }

private:
    friend class Node;
    friend class Component;

    struct HookEntry {
        int id;
        Phase phase;
        int order;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        int id;
        std::weak_ptr<Component> owner;
        const Component* ownerRaw;
        Routine routine;
        bool stopped = false;
    };

    void RunHooks(Phase phase);
    // Brings the collected components and the phase lists up to date with the scene.
    void Collect();
    void CollectFrom(Node* node);
    void BuildPhaseLists();
    // Whether `c`, taken from the phase lists, is still active and enabled: without a look at
    // its node while the scene has not changed since the lists were made (every change of the
    // flags involved moves the scene version).
    bool StillActive(const Component* c) const;
    void RunRoutines();
    void QueueDestroy(std::shared_ptr<Node> node);
    void QueueDestroy(std::shared_ptr<Component> component);
    void FlushDestroyed();
    static void EnsureStarted(Component* c);

    std::shared_ptr<Node> root_;
    std::vector<HookEntry> hooks_;
    int nextHookId_ = 1;
    // Every awoken, enabled component of the active tree, in tree order.
    std::vector<Component*> scratch_;
    // Subsequences of it, what each phase calls: the components whose class has the phase (as
    // far as known: until its default has run once, see Component::MarkIdle), and in startList_
    // those not started yet. A default phase running or a Start marks them stale.
    std::vector<Component*> fixedList_, startList_, updateList_, lateList_;
    bool phaseListsStale_ = true;
    std::vector<RoutineEntry> routines_;
    std::vector<RoutineEntry> routinesAdded_;
    bool runningRoutines_ = false;
    int nextRoutineId_ = 1;
    std::vector<std::shared_ptr<Node>> pendingNodes_;
    std::vector<std::shared_ptr<Component>> pendingComponents_;
    double fixedAccumulator_ = 0;
    // Collect() keeps its list while the scene version it was made at holds.
    uint64_t collectedAt_ = ~uint64_t{0};

    uint64_t sceneVersion_ = 0;
    uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
