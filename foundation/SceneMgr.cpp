#include "foundation/SceneMgr.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "foundation/CircleDialog.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/TweenMgr.h"
#include "foundation/WaitingDialog.h"

void SceneMgr::SetRoots(engine::Node* saveNode, engine::Node* mainRoot, engine::Node* topRoot) {
    tfSaveNode = saveNode;
    tfMainRoot = mainRoot;
    tfTopRoot = topRoot;
    // Flying effects go above everything.
    TweenMgr::SetTopRoot(engine::Handle<engine::Node>(topRoot));
}

void SceneMgr::InitSceneSize() {
    engine::Vec2 visible = engine::Screen::VisibleSize();
    width = visible.x;
    height = visible.y;
}

void SceneMgr::SetBasicValues(engine::Node*) {
    InitSceneSize();
    engine::Vec2 reference = engine::Screen::kReferenceSize;
    scale.x = width / reference.x;
    scale.y = height / reference.y;
    scale.min = std::min(scale.x, scale.y);
    scale.max = std::max(scale.x, scale.y);
}

void SceneMgr::LoadScene(std::string_view s_file, bool b_destroy, ProgressCallback func_callback, int n_eff) {
    DispatcherMgr::Clear();
    pParam.nEffAni = n_eff;
    pParam.bLoadOver = false;

    engine::Node* screen = nullptr;
    if (auto kept = dictScene.find(s_file); kept != dictScene.end() && kept->second) {
        screen = kept->second.Get();
        screen->SetActive(true);
    } else {
        screen = LoadMgr::LoadNode(s_file);
    }
    if (screen) {
        if (engine::Node* main = tfMainRoot.Get()) screen->SetParent(main, false);
        screen->SetAsFirstSibling();
    }

    if (engine::Node* current = pParam.objCurScene.Get()) {
        if (b_destroy) {
            if (auto it = dictScene.find(pParam.sCurSceneFile); it != dictScene.end()) dictScene.erase(it);
        } else if (!dictScene.count(pParam.sCurSceneFile)) {
            dictScene.emplace(pParam.sCurSceneFile, engine::Handle<engine::Node>(current));
        }
    }
    // A screen brought back from the kept ones is current again, not kept.
    if (auto it = dictScene.find(s_file); it != dictScene.end()) dictScene.erase(it);

    pParam.objNewScene = screen;
    pParam.bDestroy = b_destroy;
    pParam.sNewSceneFile = std::string(s_file);

    if (!func_callback) {
        // Switched now: a progress report of the new screen must not switch a second time.
        pParam.bLoadOver = true;
        SwitchEff();
    } else {
        func_progress = std::move(func_callback);
    }
}

void SceneMgr::SetProgress(const std::string& info, float progress) {
    if (func_progress) func_progress(info, progress);
    if (progress == 1.0f && !pParam.bLoadOver) {
        pParam.bLoadOver = true;
        SwitchEff();
    }
}

void SceneMgr::SwitchEff() {
    pParam.SwitchScene(tfSaveNode.Get());
    engine::Node* current = pParam.objCurScene.Get();
    sCurSceneName = current ? current->Name() : std::string();
}

engine::Node* SceneMgr::AddNode(std::string_view s_file) {
    engine::Node* node = LoadMgr::LoadNode(s_file);
    if (node && tfMainRoot) node->SetParent(tfMainRoot.Get(), false);
    return node;
}

WaitingDialog* SceneMgr::OpenWaiting(float fDestroyTime, float fShowTime, std::function<void()> callback) {
    if (!pWaiting) {
        engine::Node* node = LoadMgr::LoadNode("Prefab/WaitingDialog");
        if (!node) return nullptr;
        if (tfTopRoot) node->SetParent(tfTopRoot.Get(), false);
        pWaiting = node->GetComponent<WaitingDialog>();
    }
    WaitingDialog* waiting = pWaiting.Get();
    if (waiting) waiting->Show(fDestroyTime, fShowTime, std::move(callback), false);
    return waiting;
}

void SceneMgr::CloseWaiting() {
    if (WaitingDialog* waiting = pWaiting.Get()) waiting->Close();
}

void SceneMgr::OpenCircle(std::function<void()> call) {
    if (!pCircle) {
        engine::Node* node = AddNode("Prefab/CircleDialog");
        if (node) pCircle = node->GetComponent<CircleDialog>();
    }
    if (CircleDialog* circle = pCircle.Get()) circle->Show(true, std::move(call));
}

void SceneMgr::CloseCircle(std::function<void()> call) {
    if (CircleDialog* circle = pCircle.Get()) circle->Show(false, std::move(call));
}

void SceneMgr::ResetForTests() {
    tfSaveNode.Reset();
    tfMainRoot.Reset();
    tfTopRoot.Reset();
    sCurSceneName.clear();
    pWaiting.Reset();
    pCircle.Reset();
    func_progress = nullptr;
    dictScene.clear();
    pParam = SceneParam{};
    data.reset();
    width = 720;
    height = 1280;
    scale = StructWinScale{};
}
