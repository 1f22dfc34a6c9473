#include "startup/InitManager.h"

#include "engine/core/Application.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/SceneMgr.h"

void InitManager::Awake() {
    engine::Application::SetTargetFrameRate(60);
    // One pointer only: the event system tracks a single touch by design. The engine log
    // stays on: it carries the warnings and errors a player or developer needs to see.
    SceneMgr::SetRoots(tfSaveNode.Get(), tfMainRoot.Get(), tfTopRoot.Get());
    SceneMgr::SetBasicValues(GetNode());
}

void InitManager::Start() {
    SceneMgr::LoadScene(sLoadScene, true, nullptr, 0);
}

void InitManager::Update() {
    if (DispatcherMgr::IsHaveM()) DispatcherMgr::EmitToMain();
}
