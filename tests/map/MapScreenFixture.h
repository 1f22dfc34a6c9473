#pragma once

#include <functional>
#include <vector>

#include "config/MapSpots.h"
#include "economy/SignInMng.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Clock.h"
#include "foundation/SceneMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "map/MapScroll.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"

// The map screen as the game opens it: the shipped content, the three layer roots, and the
// player's progress set before the screen is created.
class MapScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Prepare();
    }
    // A fresh process again, for a table of cases in one test.
    void Restart() {
        RestartProcess();
        Prepare();
    }
    void Prepare() {
        engine::PhysicsSystem::Instance();
        ASSERT_TRUE(InitBaseData::LoadContent());
        Global::pProp().Init();
        // Today's sign-in is taken already and the gift offer has run out, so neither opens by
        // itself over the map.
        StorageMgr::SetDateTime(SignInMng::sTime, engine::Clock::Now().Date());
        StorageMgr::SetInt(SignInMng::sIsReceived, 1);
        StorageMgr::SetDateTime(Storage::GiftExiTime, engine::Clock::Now());
        // The canvas at the visible size: the map's scroll view clips and scrolls within it.
        engine::Node* canvas = engine::Runtime::Instance().Root()->AddChild("Canvas");
        canvas->SetSizeDelta({SceneMgr::width(), SceneMgr::height()});
        engine::Node* save = canvas->AddChild("SaveNode");
        save->SetActive(false);
        mainRoot = canvas->AddChild("MainRoot");
        engine::Node* topRoot = canvas->AddChild("TopRoot");
        for (engine::Node* layer : {save, mainRoot, topRoot}) {
            layer->SetAnchors({0, 0}, {1, 1});
            layer->SetSizeDelta({0, 0});
        }
        SceneMgr::SetRoots(save, mainRoot, topRoot);
    }

    // The map screen of a player who has passed `passed` levels and reached map `maxMap`, with
    // the highest map built. `beforeBuild` runs once the screen exists (the switch to it has
    // dropped every event registration) and before its spots are made.
    void OpenMap(int passed, int maxMap = 1, const std::function<void()>& beforeBuild = nullptr) {
        Global::nMaxLevel() = passed;
        Global::nMaxMapId() = maxMap;
        SceneMgr::LoadScene("MapScene", true, nullptr, 0);
        screen = SceneMgr::pParam().objNewScene.Get();
        ASSERT_NE(screen, nullptr);
        scroll = screen->GetComponentInChildren<MapScroll>();
        ASSERT_NE(scroll, nullptr);
        if (beforeBuild) beforeBuild();
        WaitBuilt();
    }

    // Frames until the running build is over.
    void WaitBuilt() {
        for (int frame = 0; frame < 1000 && (scroll->IsLoading() || !scroll->IsBuilt()); ++frame)
            AdvanceFrames(1);
        ASSERT_FALSE(scroll->IsLoading());
    }

    // Shows `spots` as map `id` (a layout of the test's own) and waits for it.
    void ShowLayout(int id, const MapSpots& spots) {
        Global::nCurMapId() = id;
        scroll->spots = spots;
        scroll->Load(false);
        WaitBuilt();
    }

    // A map of `pages` pages with `levels` level spots from level `first` up the centre line,
    // `chests` chests after them and one bed of `plots` plots of flower kind 1.
    static MapSpots Layout(int levels, int chests = 0, int plots = 0, int first = 1, int pages = 2,
                           ChestType chestType = ChestType::Gold) {
        MapSpots spots;
        spots.id = 1;
        for (int p = 0; p < pages; ++p) spots.bgs.push_back("page_" + std::to_string(p % 6 + 1));
        for (int i = 0; i < levels; ++i) {
            spots.lvs.push_back({first + i, LvType::Ordinary, {0, 100.0f + 50.0f * static_cast<float>(i)}});
            spots.order.insert(spots.order.end(), {0, i});
        }
        for (int i = 0; i < chests; ++i) {
            spots.chests.push_back(
                {chestType, first + i, "0,50", {-200, 100.0f + 50.0f * static_cast<float>(i)}});
            spots.order.insert(spots.order.end(), {1, i});
        }
        if (plots > 0) {
            FlowersSpot bed{1, {first, first + levels}, {}};
            for (int k = 0; k < plots; ++k) {
                bed.group.push_back({first + k, {200, 100.0f + 30.0f * static_cast<float>(k)}});
                spots.order.insert(spots.order.end(), {2, 0, k});
            }
            spots.flowers.push_back(bed);
        }
        return spots;
    }

    engine::Node* mainRoot = nullptr;
    engine::Node* screen = nullptr;
    MapScroll* scroll = nullptr;
};
