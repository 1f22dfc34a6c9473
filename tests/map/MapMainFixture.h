#pragma once

#include <string>
#include <utility>
#include <vector>

#include "economy/SignInMng.h"
#include "engine/core/Node.h"
#include "engine/resources/Templates.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "map/Flower.h"
#include "map/Flowers.h"
#include "map/MapMain.h"
#include "map/MapRules.h"
#include "map/MapScroll.h"
#include "startup/Global.h"
#include "tests/economy/MenusFixture.h"

// The whole map screen with its controller, as the game shows it: the shipped content and map
// files, the three layer roots, audio, the screen built from its template. Leave() parks the
// map behind a stand-in level screen and Return() brings it back, as a level does.
class MapMainTest : public MenusTest {
protected:
    static constexpr const char* kAway = "Test/AwayScreen";

    void SetUp() override {
        MenusTest::SetUp();
        for (const char* name : {"flower_reap", "flower_gold"})
            audio->audioInfos.Set(name, {engine::AudioClip::Create(name, 60)});
        engine::Templates::Register(kAway, [] { return engine::Node::Create("AwayScreen"); });
        SignedInToday();
    }

    // Today's sign-in is taken already and the gift offer has run out, so neither opens by
    // itself over the map.
    static void SignedInToday() {
        StorageMgr::SetDateTime(SignInMng::sTime, engine::Clock::Now().Date());
        StorageMgr::SetInt(SignInMng::sIsReceived, 1);
        StorageMgr::SetDateTime(Storage::GiftExiTime, engine::Clock::Now());
    }

    // The map screen, opened and fully built.
    MapMain* OpenMap() {
        SceneMgr::LoadScene("MapScene", true, nullptr, 0);
        WaitBuilt();
        return Main();
    }
    void WaitBuilt() {
        for (int i = 0; i < 600 && !(Scroll() && Scroll()->IsBuilt() && !Scroll()->IsLoading()); ++i)
            AdvanceFrames(1);
        ASSERT_TRUE(Scroll() && Scroll()->IsBuilt());
    }
    void Leave() {
        SceneMgr::LoadScene(kAway, false, nullptr, 0);
        AdvanceFrames(2);
    }
    void Return() {
        SceneMgr::LoadScene("MapScene", true, nullptr, 0);
        AdvanceFrames(2);
    }

    engine::Node* Screen() const {
        auto it = SceneMgr::dictScene().find("MapScene");
        if (it != SceneMgr::dictScene().end() && it->second) return it->second.Get();
        return SceneMgr::pParam().objCurScene.Get();
    }
    MapMain* Main() const {
        engine::Node* screen = Screen();
        return screen ? screen->GetComponent<MapMain>() : nullptr;
    }
    MapScroll* Scroll() const {
        MapMain* main = Main();
        return main ? main->scroll.Get() : nullptr;
    }
    bool ShieldOn() const {
        engine::Image* mask = Scroll() ? Scroll()->mask.Get() : nullptr;
        return mask && mask->Enabled();
    }
    // Every plot of the shown map's beds, bed by bed in registration order.
    std::vector<Flower*> Plots() const {
        std::vector<Flower*> plots;
        for (auto& [fId, bed] : Scroll()->fGroup)
            for (auto& plot : bed->flowers)
                if (Flower* p = plot.Get()) plots.push_back(p);
        return plots;
    }
    // Every OutputTime level of the first maps counts as announced already, so passing it does
    // not open the harvest by itself.
    static void AnnounceLevelFunctions() {
        for (int id = 1; id <= 2; ++id)
            for (const LvSpot& lv : Global::pMap().Spots(id).lvs)
                if (lv.lType == LvType::OutputTime) StorageMgr::SetBool(MapRules::LvFunctionKey(lv), true);
    }
    // A dialog of type T under the main root, or none.
    template <class T>
    T* Dialog() const {
        for (auto& child : mainRoot->Children())
            if (!child->IsDestroyed())
                if (T* t = child->GetComponent<T>()) return t;
        return nullptr;
    }
};
