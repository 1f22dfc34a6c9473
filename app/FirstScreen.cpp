/*
 * Builds the canvas with its three layers and fills the sound table on it, then hands control to
 * the scene manager, which is given the layers before it is asked to load the first scene.
 */
#include "app/FirstScreen.h"

#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "foundation/AudioMgr.h"
#include "foundation/SceneMgr.h"
#include "layouts/Layouts.h"

void FirstScreen::Build() {
    Layouts::RegisterAll();
    engine::Node* canvas = engine::Runtime::Instance().Root()->AddChild("Canvas");
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    // Anchors at opposite corners with no size delta make a layer fill its parent; returning the
    // node lets the call wrap AddChild.
    auto stretch = [](engine::Node* n) {
        n->SetAnchors({0, 0}, {1, 1});
        n->SetSizeDelta({0, 0});
        return n;
    };
    engine::Node* save = stretch(canvas->AddChild("SaveNode"));
    save->SetActive(false);
    engine::Node* main = stretch(canvas->AddChild("MainRoot"));
    engine::Node* top = stretch(canvas->AddChild("TopRoot"));
    SceneMgr::SetRoots(save, main, top);

    // The sound table: every music and effect name the game plays, with its volume.
    auto* audio = canvas->AddComponent<AudioMgr>();
    const std::pair<const char*, float> sounds[] = {
        {"music_001", 0.6f},      {"music_002", 0.6f}, {"button", 1},      {"ball_select", 1},
        {"ball_select_max", 1},   {"words", 1},        {"hint_item", 1},   {"victory", 1},
        {"get_reward", 1},        {"flower_reap", 1},  {"flower_gold", 1}, {"turntable", 1},
        {"store_buy_success", 1},
    };
    // The name is both the table key and the file name, so "button" loads "Audio/button"; renaming
    // an entry means renaming its clip too.
    for (auto& [name, volume] : sounds)
        audio->audioInfos.Set(name, AudioInfo{engine::AudioClip::Load(std::string("Audio/") + name), volume});
    SceneMgr::SetBasicValues(canvas);
    SceneMgr::LoadScene("LoadingScene");
}
