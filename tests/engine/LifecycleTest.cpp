/*
 * Pins down when and in which order the runtime calls component hooks. Small components append
 * their calls to a log, the test runs frames through Tick, AdvanceFrames or Advance, and the log
 * is compared with the expected sequence or counted. Changes are made either between frames or
 * from inside an Update, because the two take effect at different moments. Frame length matters as
 * well: a physics step needs 0.02 s of scaled time, so the tests that compare whole sequences
 * choose their tick lengths to get one step or none.
 */
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "tests/support/engine/EngineTest.h"

using engine::Node;
using engine::Runtime;

namespace {

// Records every lifecycle call as "<tag>.<hook>".
class Recorder : public engine::ComponentOf<Recorder> {
public:
    // The log is borrowed, not owned. It must outlive the component, which writes to it as late as
    // OnDestroy.
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    // Runs after the hook itself has been logged, so whatever it triggers shows up behind this
    // component's own Update entry.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;

protected:
    void Awake() override {
        Add("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* hook) { log_->push_back(tag_ + "." + hook); }
    std::vector<std::string>* log_;
    std::string tag_;
};

// Has no per-frame phase of its own: only its Start is heard.
class Starter : public engine::ComponentOf<Starter> {
public:
    Starter(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

protected:
    void Start() override { Add("Start"); }
    // Protected, unlike in Recorder, because the subclasses log their extra phases through it.
    void Add(const char* hook) { log_->push_back(tag_ + "." + hook); }

private:
    std::vector<std::string>* log_;
    std::string tag_;
};

// Subclasses that add some of the phases their base lacks.
class Ticker : public engine::ComponentOf<Ticker, Starter> {
public:
    using ComponentOf::ComponentOf;

protected:
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
};

// Takes the one per-frame phase that Ticker leaves out. The two share a base but differ in their
// overrides, so a runtime that judged a component by its base class would call the wrong phases.
class Stepper : public engine::ComponentOf<Stepper, Starter> {
public:
    using ComponentOf::ComponentOf;

protected:
    void FixedUpdate() override { Add("FixedUpdate"); }
};

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> calls;
    // Hangs the node below the runtime's root and so into the live scene, where a component added
    // to it awakes at once.
    Node* Scene(const char* name = "Scene") { return Runtime::Instance().Root()->AddChild(name); }
};

TEST_F(LifecycleTest, HooksRunInEngineOrderOverTheLifeOfAComponent) {
    Node* node = Scene();
    // Awake and OnEnable run inside AddComponent. Start waits for the first frame.
    node->AddComponent<Recorder>(&calls, "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    calls.clear();
    // 0.02 s: exactly one physics step before the first Update.
    engine::Runtime::Instance().Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    calls.clear();
    // Both switches report at once, without a frame. The two frames in between add nothing to the
    // log, and coming back does not call Awake a second time.
    node->SetActive(false);
    AdvanceFrames(2);
    node->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));

    calls.clear();
    Node::Destroy(node);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    engine::Runtime::Instance().Tick(0.001f);
    // A node destroyed before the frame takes no more updates.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveAndDetachedNodesRunNothingUntilPlacedActive) {
    auto detached = Node::Create("Detached");
    detached->AddComponent<Recorder>(&calls, "d");
    Node* hidden = Scene("Hidden");
    hidden->SetActive(false);
    // The child is active itself; its hidden parent is what holds Awake back.
    hidden->AddChild("Child")->AddComponent<Recorder>(&calls, "h");
    AdvanceFrames(3);
    EXPECT_TRUE(calls.empty());

    // Adding the component did not call Awake, so the call is made up for as soon as the node is
    // active within the scene. Attaching the tree and showing the parent both deliver it directly,
    // with no frame needed.
    detached->SetParent(Runtime::Instance().Root(), false);
    hidden->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.Awake", "d.OnEnable", "h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    auto tree = Node::Create("Tree");
    auto* rec = tree->AddComponent<Recorder>(&calls, "r");
    rec->SetEnabled(false);
    // A null parent still puts the tree into the scene, as the Awake below shows. The component is
    // switched off before this, so OnEnable and Start are held back.
    tree->SetParent(nullptr, false);
    // Short frames: no physics step falls into them.
    engine::Runtime::Instance().Tick(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
    calls.clear();
    rec->SetEnabled(true);
    // Start comes with the first frame in which the component is enabled. The two ticks add up to
    // 0.01 s, half a step, so no FixedUpdate appears.
    engine::Runtime::Instance().Tick(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDeactivatedByAnEarlierUpdateIsSkippedThatFrame) {
    Node* a = Scene("A");
    Node* b = Scene("B");
    // A comes before B in the tree, so its Update runs first and switches B off before B's turn.
    a->AddComponent<Recorder>(&calls, "a")->onUpdate = [b](Recorder&) { b->SetActive(false); };
    b->AddComponent<Recorder>(&calls, "b");
    AdvanceFrames(1);
    std::vector<std::string> updates;
    // Other hooks of both components are in the log too, and only the Update entries matter here.
    for (auto& c : calls)
        if (c.ends_with(".Update")) updates.push_back(c);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update"}));
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferredAndHandlesExpireAfterTheFrame) {
    Node* victim = Scene("Victim");
    auto* rec = victim->AddComponent<Recorder>(&calls, "v");
    engine::Handle<Node> nodeHandle(victim);
    engine::Handle<Recorder> compHandle(rec);
    // The killer sits behind the victim in the tree and acts from its own Update, in the middle of
    // the frame.
    Scene("Killer")->AddComponent<Recorder>(&calls, "k")->onUpdate = [victim](Recorder& self) {
        Node::Destroy(victim);
        Node::Destroy(victim);  // a second destroy is harmless
        self.onUpdate = nullptr;
    };
    AdvanceFrames(1);
    // The raw pointers to the victim and its component must not be used after the frame. The
    // checks go through handles and a lookup by name instead.
    EXPECT_FALSE(nodeHandle.IsAlive());
    EXPECT_FALSE(compHandle.IsAlive());
    EXPECT_EQ(nodeHandle.Get(), nullptr);
    EXPECT_EQ(Runtime::Instance().FindNode("Victim"), nullptr);
    // Two Destroy calls must still lead to a single OnDestroy.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "v.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyThatComponent) {
    Node* node = Scene();
    auto* rec = node->AddComponent<Recorder>(&calls, "x");
    // The component vanishes from GetComponent right away. The list of components is checked after
    // a frame, and the node itself has to survive.
    engine::Component::Destroy(rec);
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr) << "a destroyed component is no longer found";
    AdvanceFrames(1);
    EXPECT_TRUE(node->Components().empty());
    EXPECT_NE(Runtime::Instance().FindNode("Scene"), nullptr);
    EXPECT_EQ(calls.back(), "x.OnDestroy");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Node* node = Scene();
    node->AddComponent<Recorder>(&calls, "p")->onUpdate = [this](Recorder& self) {
        self.GetNode()->AddComponent<Recorder>(&calls, "late");
        self.onUpdate = nullptr;
    };
    AdvanceFrames(1);
    // The new component joins in the middle of the frame and gets no Update in it. Had it got one,
    // the count after the second frame would be 2 and not 1.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Update"), 0);
    AdvanceFrames(1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Update"), 1);
}

TEST_F(LifecycleTest, UpdateOrderFollowsTheTreeAsItChangesBetweenFrames) {
    Node* scene = Scene();
    Node* a = scene->AddChild("A");
    Node* b = scene->AddChild("B");
    Node* c = a->AddChild("C");
    for (Node* n : {a, b, c}) n->AddComponent<Recorder>(&calls, n->Name());
    // Runs one frame and boils the log down to one letter per Update: "A.Update", "C.Update",
    // "B.Update" becomes "ACB". This works because the tags are the one-letter node names.
    auto updates = [this] {
        calls.clear();
        AdvanceFrames(1);
        std::string order;
        for (const std::string& call : calls)
            if (call.ends_with(".Update")) order += call.substr(0, call.find('.'));
        return order;
    };
    // Depth first: a parent, then its children, then the parent's next sibling. C is a child of A
    // and so runs before B.
    EXPECT_EQ(updates(), "ACB");
    EXPECT_EQ(updates(), "ACB") << "an unchanged tree runs the same list";
    b->SetAsFirstSibling();
    EXPECT_EQ(updates(), "BAC");
    // C now hangs below B, so it runs right after B and ahead of A.
    c->SetParent(b, false);
    EXPECT_EQ(updates(), "BCA");
    a->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(updates(), "BC");
    b->SetActive(false);
    // A is enabled while B is inactive. B takes its child C out as well, which leaves A alone.
    a->GetComponent<Recorder>()->SetEnabled(true);
    EXPECT_EQ(updates(), "A");
    b->SetActive(true);
    engine::Component::Destroy(c->GetComponent<Recorder>());
    EXPECT_EQ(updates(), "BA") << "destroyed during the frame before: gone";
}

TEST_F(LifecycleTest, PhasesReachWhatEachClassOverridesAndStartKeepsItsPlaceInTheTree) {
    // In tree order: a full recorder, a component without phases, two subclasses of it with
    // different phases, and a recorder again. The plain one comes first, so its defaults run
    // (and are noted) before its subclasses are reached.
    Node* scene = Scene();
    scene->AddChild("A")->AddComponent<Recorder>(&calls, "a");
    scene->AddChild("B")->AddComponent<Starter>(&calls, "b");
    scene->AddChild("C")->AddComponent<Ticker>(&calls, "c");
    scene->AddChild("D")->AddComponent<Stepper>(&calls, "d");
    scene->AddChild("E")->AddComponent<Recorder>(&calls, "e");
    // Drops the Awake and OnEnable entries that AddComponent has already logged.
    calls.clear();
    // One physics step: every component starts at its place in the tree during the step, the
    // ones without a FixedUpdate too.
    Runtime::Instance().Tick(0.02f);
    // Starts are not gathered in front: a.FixedUpdate comes before b.Start. Update begins once the
    // physics step is done with the whole tree, and LateUpdate once the last Update has run.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "b.Start", "c.Start", "d.Start",
                                        "d.FixedUpdate", "e.Start", "e.FixedUpdate", "a.Update", "c.Update",
                                        "e.Update", "a.LateUpdate", "c.LateUpdate", "e.LateUpdate"}));
    // Later frames must give the same order each time, and no Start may come twice.
    for (int frame = 0; frame < 3; ++frame) {
        calls.clear();
        Runtime::Instance().Tick(0.02f);
        EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "d.FixedUpdate", "e.FixedUpdate",
                                                   "a.Update", "c.Update", "e.Update", "a.LateUpdate",
                                                   "c.LateUpdate", "e.LateUpdate"}))
            << "frame " << frame;
    }
    // A new plain component after the lists settled starts in the next step, in its place.
    scene->AddChild("F")->AddComponent<Starter>(&calls, "f");
    // Child 0 is A. Moved behind F it makes the order B, C, D, E, F, A, so f.Start falls between
    // the FixedUpdate of E and that of A.
    scene->Child(0)->SetAsLastSibling();
    calls.clear();
    Runtime::Instance().Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.FixedUpdate", "e.FixedUpdate", "f.Start", "a.FixedUpdate",
                                               "c.Update", "e.Update", "a.Update", "c.LateUpdate",
                                               "e.LateUpdate", "a.LateUpdate"}));
}

// What an earlier or later component's Update does to another one during the frame.
TEST_F(LifecycleTest, ChangesMadeByAnotherUpdateTakeEffectWhereTheyDidBefore) {
    enum class Act { Disable, Enable, Destroy, DestroyNode, Deactivate };
    struct Case {
        const char* name;
        Act act;
        bool targetFirst;  // the target comes before the actor in the tree
        // What the target logs in the frame in which the actor acts, and in the frame after it.
        std::vector<std::string> frame, next;
    };
    // Every frame has one physics step.
    const std::vector<Case> cases{
        {"disable a later one", Act::Disable, false, {"t.FixedUpdate", "t.OnDisable"}, {}},
        {"disable an earlier one", Act::Disable, true, {"t.FixedUpdate", "t.Update", "t.OnDisable"}, {}},
        {"enable a later one",
         Act::Enable,
         false,
         {"t.OnEnable"},
         {"t.Start", "t.FixedUpdate", "t.Update", "t.LateUpdate"}},
        {"enable an earlier one",
         Act::Enable,
         true,
         {"t.OnEnable"},
         {"t.Start", "t.FixedUpdate", "t.Update", "t.LateUpdate"}},
        {"destroy a later one", Act::Destroy, false, {"t.FixedUpdate", "t.OnDisable", "t.OnDestroy"}, {}},
        {"destroy an earlier one",
         Act::Destroy,
         true,
         {"t.FixedUpdate", "t.Update", "t.OnDisable", "t.OnDestroy"},
         {}},
        // A destroyed node's components still update that frame, but are no longer collected for
        // its LateUpdate.
        {"destroy a later node",
         Act::DestroyNode,
         false,
         {"t.FixedUpdate", "t.Update", "t.OnDisable", "t.OnDestroy"},
         {}},
        {"deactivate a later node", Act::Deactivate, false, {"t.FixedUpdate", "t.OnDisable"}, {}},
        {"deactivate an earlier node",
         Act::Deactivate,
         true,
         {"t.FixedUpdate", "t.Update", "t.OnDisable"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* scene = Scene(c.name);
        Node* actorNode = scene->AddChild("Actor");
        Node* targetNode = scene->AddChild("Target");
        // The actor was added first, so by default the target's Update comes after the actor's.
        if (c.targetFirst) targetNode->SetAsFirstSibling();
        // Two logs keep the actor's own hooks out of the comparison.
        std::vector<std::string> targetCalls, actorCalls;
        auto* target = targetNode->AddComponent<Recorder>(&targetCalls, "t");
        auto* actor = actorNode->AddComponent<Recorder>(&actorCalls, "a");
        // Done before the warm-up ticks, so the target has not started by the time the actor
        // enables it. That is why its Start turns up in the next frame.
        if (c.act == Act::Enable) target->SetEnabled(false);
        // Started, and the lists of an unchanged scene made.
        Runtime::Instance().Tick(0.02f);
        Runtime::Instance().Tick(0.02f);
        targetCalls.clear();
        actor->onUpdate = [&c, target](Recorder& self) {
            switch (c.act) {
                case Act::Disable:
                    target->SetEnabled(false);
                    break;
                case Act::Enable:
                    target->SetEnabled(true);
                    break;
                case Act::Destroy:
                    engine::Component::Destroy(target);
                    break;
                case Act::DestroyNode:
                    Node::Destroy(target->GetNode());
                    break;
                case Act::Deactivate:
                    target->GetNode()->SetActive(false);
                    break;
            }
            self.onUpdate = nullptr;
        };
        Runtime::Instance().Tick(0.02f);
        // FixedUpdate runs before any Update, so a target that was enabled logs it whatever the
        // actor does. Disabling a later target then cuts its Update, while an earlier one has
        // already had it. A target enabled in mid-frame gets only OnEnable, wherever it stands.
        EXPECT_EQ(targetCalls, c.frame);
        targetCalls.clear();
        Runtime::Instance().Tick(0.02f);
        EXPECT_EQ(targetCalls, c.next);
        // The recorders write into vectors that end with this loop pass. The tick carries out the
        // destruction while those vectors still exist, and the next case begins without this
        // scene.
        Node::Destroy(scene);
        Runtime::Instance().Tick(0.02f);
    }
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeWithAnAccumulator) {
    Scene()->AddComponent<Recorder>(&calls, "f");
    // One frame is shorter than a step, so the remainder must be carried over: two frames give
    // about 0.033 s, which is one step with 0.013 s left.
    Advance(1.0);  // 60 frames of 1/60 s = 50 steps of 0.02 s
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.FixedUpdate"), 50);
    calls.clear();
    // One second of frames is now half a second of scaled time: 0.5 / 0.02 = 25 steps.
    engine::Time::SetTimeScale(0.5f);
    Advance(1.0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.FixedUpdate"), 25);
    calls.clear();
    engine::Time::SetTimeScale(0);
    Advance(1.0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.Update"), 60) << "frames still run when paused";
}

}  // namespace
