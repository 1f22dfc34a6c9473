/*
 * Loads screens and swaps the current one, with everything held in the current context's State.
 * LoadScene finds or loads the new screen, updates the record of kept screens and fills pParam;
 * SwitchEff then lets SceneParam retire the old screen, either straight away or once SetProgress
 * receives 1. The waiting and circle overlays are created when first opened and reused through
 * their handles.
 */
#include "foundation/SceneMgr.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "foundation/CircleDialog.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/TweenMgr.h"
#include "foundation/WaitingDialog.h"

void SceneMgr::SetRoots(engine::Node* saveNode, engine::Node* mainRoot, engine::Node* topRoot) {
    State& s = S();
    s.tfSaveNode = saveNode;
    s.tfMainRoot = mainRoot;
    s.tfTopRoot = topRoot;
    // Flying effects go above everything.
    TweenMgr::SetTopRoot(engine::Handle<engine::Node>(topRoot));
}

void SceneMgr::InitSceneSize() {
    State& s = S();
    engine::Vec2 visible = engine::Screen::VisibleSize();
    s.width = visible.x;
    s.height = visible.y;
}

void SceneMgr::SetBasicValues(engine::Node*) {
    State& s = S();
    // The size is measured first because the factors are computed from it. Against a reference of
    // 720 by 1280, a visible 720 by 1600 gives x 1 and y 1.25, so min is 1 and max 1.25.
    InitSceneSize();
    engine::Vec2 reference = engine::Screen::kReferenceSize;
    s.scale.x = s.width / reference.x;
    s.scale.y = s.height / reference.y;
    s.scale.min = std::min(s.scale.x, s.scale.y);
    s.scale.max = std::max(s.scale.x, s.scale.y);
}

void SceneMgr::LoadScene(std::string_view s_file, bool b_destroy, ProgressCallback func_callback, int n_eff) {
    State& s = S();
    DispatcherMgr::Clear();
    s.pParam.nEffAni = n_eff;
    s.pParam.bLoadOver = false;

    engine::Node* screen = nullptr;
    // A kept entry counts only while its handle still finds a live node; otherwise the template is
    // loaded afresh.
    if (auto kept = s.dictScene.find(s_file); kept != s.dictScene.end() && kept->second) {
        screen = kept->second.Get();
        screen->SetActive(true);
    } else {
        screen = LoadMgr::LoadNode(s_file);
    }
    if (screen) {
        if (engine::Node* main = s.tfMainRoot.Get()) screen->SetParent(main, false);
        screen->SetAsFirstSibling();
    }

    if (engine::Node* current = s.pParam.objCurScene.Get()) {
        if (b_destroy) {
            if (auto it = s.dictScene.find(s.pParam.sCurSceneFile); it != s.dictScene.end())
                s.dictScene.erase(it);
        } else if (!s.dictScene.count(s.pParam.sCurSceneFile)) {
            // Only the handle is recorded here; SwitchScene deactivates and parks the node later.
            s.dictScene.emplace(s.pParam.sCurSceneFile, engine::Handle<engine::Node>(current));
        }
    }
    // A screen brought back from the kept ones is current again, not kept.
    if (auto it = s.dictScene.find(s_file); it != s.dictScene.end()) s.dictScene.erase(it);

    // These fields must be filled before SwitchEff, since SwitchScene reads them.
    s.pParam.objNewScene = screen;
    s.pParam.bDestroy = b_destroy;
    s.pParam.sNewSceneFile = std::string(s_file);

    if (!func_callback) {
        // Switched now: a progress report of the new screen must not switch a second time.
        s.pParam.bLoadOver = true;
        SwitchEff();
    } else {
        // The old screen stays current until SetProgress receives 1.
        s.func_progress = std::move(func_callback);
    }
}

void SceneMgr::SetProgress(const std::string& info, float progress) {
    State& s = S();
    if (s.func_progress) s.func_progress(info, progress);
    // Only exactly 1 switches; 0.99 is merely reported. Setting the flag first keeps a repeated 1
    // from switching again.
    if (progress == 1.0f && !s.pParam.bLoadOver) {
        s.pParam.bLoadOver = true;
        SwitchEff();
    }
}

void SceneMgr::SwitchEff() {
    State& s = S();
    s.pParam.SwitchScene(s.tfSaveNode.Get());
    engine::Node* current = s.pParam.objCurScene.Get();
    // Read after the switch, so it names the new screen, or is empty when there is none.
    s.sCurSceneName = current ? current->Name() : std::string();
}

engine::Node* SceneMgr::AddNode(std::string_view s_file) {
    State& s = S();
    engine::Node* node = LoadMgr::LoadNode(s_file);
    if (node && s.tfMainRoot) node->SetParent(s.tfMainRoot.Get(), false);
    return node;
}

WaitingDialog* SceneMgr::OpenWaiting(float fDestroyTime, float fShowTime, std::function<void()> callback) {
    State& s = S();
    // An overlay whose node was destroyed leaves an empty handle and is built again.
    if (!s.pWaiting) {
        engine::Node* node = LoadMgr::LoadNode("Prefab/WaitingDialog");
        if (!node) return nullptr;
        if (s.tfTopRoot) node->SetParent(s.tfTopRoot.Get(), false);
        s.pWaiting = node->GetComponent<WaitingDialog>();
    }
    WaitingDialog* waiting = s.pWaiting.Get();
    if (waiting) waiting->Show(fDestroyTime, fShowTime, std::move(callback), false);
    return waiting;
}

void SceneMgr::CloseWaiting() {
    State& s = S();
    if (WaitingDialog* waiting = s.pWaiting.Get()) waiting->Close();
}

void SceneMgr::OpenCircle(std::function<void()> call) {
    State& s = S();
    if (!s.pCircle) {
        engine::Node* node = AddNode("Prefab/CircleDialog");
        if (node) s.pCircle = node->GetComponent<CircleDialog>();
    }
    if (CircleDialog* circle = s.pCircle.Get()) circle->Show(true, std::move(call));
}

void SceneMgr::CloseCircle(std::function<void()> call) {
    State& s = S();
    // With no circle made yet, nothing happens and call is not run.
    if (CircleDialog* circle = s.pCircle.Get()) circle->Show(false, std::move(call));
}

SceneMgr::State& SceneMgr::S() {
    return engine::Context::Current().Get<State>();
}

void SceneMgr::Install(engine::Context& context) {
    context.Install<State>();
}
