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
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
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

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> calls;
    Node* Scene(const char* name = "Scene") { return Runtime::Instance().Root()->AddChild(name); }
};

TEST_F(LifecycleTest, HooksRunInEngineOrderOverTheLifeOfAComponent) {
    Node* node = Scene();
    node->AddComponent<Recorder>(&calls, "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    calls.clear();
    // 0.02 s: exactly one physics step before the first Update.
    engine::Runtime::Instance().Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    calls.clear();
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
    hidden->AddChild("Child")->AddComponent<Recorder>(&calls, "h");
    AdvanceFrames(3);
    EXPECT_TRUE(calls.empty());

    detached->SetParent(Runtime::Instance().Root(), false);
    hidden->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.Awake", "d.OnEnable", "h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    auto tree = Node::Create("Tree");
    auto* rec = tree->AddComponent<Recorder>(&calls, "r");
    rec->SetEnabled(false);
    tree->SetParent(nullptr, false);
    // Short frames: no physics step falls into them.
    engine::Runtime::Instance().Tick(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
    calls.clear();
    rec->SetEnabled(true);
    engine::Runtime::Instance().Tick(0.005f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDeactivatedByAnEarlierUpdateIsSkippedThatFrame) {
    Node* a = Scene("A");
    Node* b = Scene("B");
    a->AddComponent<Recorder>(&calls, "a")->onUpdate = [b](Recorder&) { b->SetActive(false); };
    b->AddComponent<Recorder>(&calls, "b");
    AdvanceFrames(1);
    std::vector<std::string> updates;
    for (auto& c : calls)
        if (c.ends_with(".Update")) updates.push_back(c);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update"}));
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferredAndHandlesExpireAfterTheFrame) {
    Node* victim = Scene("Victim");
    auto* rec = victim->AddComponent<Recorder>(&calls, "v");
    engine::Handle<Node> nodeHandle(victim);
    engine::Handle<Recorder> compHandle(rec);
    Scene("Killer")->AddComponent<Recorder>(&calls, "k")->onUpdate = [victim](Recorder& self) {
        Node::Destroy(victim);
        Node::Destroy(victim);  // a second destroy is harmless
        self.onUpdate = nullptr;
    };
    AdvanceFrames(1);
    EXPECT_FALSE(nodeHandle.IsAlive());
    EXPECT_FALSE(compHandle.IsAlive());
    EXPECT_EQ(nodeHandle.Get(), nullptr);
    EXPECT_EQ(Runtime::Instance().FindNode("Victim"), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "v.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyThatComponent) {
    Node* node = Scene();
    auto* rec = node->AddComponent<Recorder>(&calls, "x");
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
    auto updates = [this] {
        calls.clear();
        AdvanceFrames(1);
        std::string order;
        for (const std::string& call : calls)
            if (call.ends_with(".Update")) order += call.substr(0, call.find('.'));
        return order;
    };
    EXPECT_EQ(updates(), "ACB");
    EXPECT_EQ(updates(), "ACB") << "an unchanged tree runs the same list";
    b->SetAsFirstSibling();
    EXPECT_EQ(updates(), "BAC");
    c->SetParent(b, false);
    EXPECT_EQ(updates(), "BCA");
    a->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(updates(), "BC");
    b->SetActive(false);
    a->GetComponent<Recorder>()->SetEnabled(true);
    EXPECT_EQ(updates(), "A");
    b->SetActive(true);
    engine::Component::Destroy(c->GetComponent<Recorder>());
    EXPECT_EQ(updates(), "BA") << "destroyed during the frame before: gone";
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeWithAnAccumulator) {
    Scene()->AddComponent<Recorder>(&calls, "f");
    Advance(1.0);  // 60 frames of 1/60 s = 50 steps of 0.02 s
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "f.FixedUpdate"), 50);
    calls.clear();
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
