#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/SceneMgr.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"

// The first screen as the game sets it up: the shipped content, a fresh inventory, the three
// layer roots, and an audio manager whose music and click sounds really play. LevelScreen()
// walks from the map into a level the way the map does (the map kept, the level current).
class MenusTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PhysicsSystem::Instance();
        ASSERT_TRUE(InitBaseData::LoadContent());
        Global::pProp().Init();
        engine::Node* root = engine::Runtime::Instance().Root();
        auto audioNode = engine::Node::Create("Audio");
        audio = audioNode->AddComponent<AudioMgr>();
        for (const char* name : {"music_001", "music_002", "victory", "button"})
            audio->audioInfos.Set(name, {engine::AudioClip::Create(name, 60)});
        audioNode->SetParent(root);
        engine::Node* canvas = root->AddChild("Canvas");
        engine::Node* save = canvas->AddChild("SaveNode");
        save->SetActive(false);
        mainRoot = canvas->AddChild("MainRoot");
        topRoot = canvas->AddChild("TopRoot");
        SceneMgr::SetRoots(save, mainRoot, topRoot);
        EventSink::TakeRecent();
    }

    void MapScreen() {
        SceneMgr::LoadScene("MapScene", true, nullptr, 0);
        AdvanceFrames(2);
    }
    // The map, then level `level` over it, as the map's play button does.
    void LevelScreen(int level = 0) {
        MapScreen();
        Global::nCurLevel() = level;
        SceneMgr::LoadScene("GameScene", false, nullptr, 0);
        AdvanceFrames(2);
    }

    // Every name of the analytics and attribution events since the last call.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& e : EventSink::TakeRecent()) names.push_back(e.name);
        return names;
    }

    bool MusicPlaying() const {
        const engine::AudioSource* music = audio->asMusic.Get();
        return music && music->IsPlaying();
    }

    AudioMgr* audio = nullptr;
    engine::Node* mainRoot = nullptr;
    engine::Node* topRoot = nullptr;
};
