#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "config/ContentReader.h"
#include "economy/StoreStartup.h"
#include "engine/core/Runtime.h"
#include "foundation/SceneMgr.h"
#include "platform/EventSink.h"
#include "platform/SandboxStore.h"
#include "services/IAPManager.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "tests/support/GameTest.h"

// The store's start-up pieces over a fresh sandbox shop, with the shipped catalogue. The shop
// keeps its open purchases in a file of the test's own, so a "restart" (the services torn
// down and built again on the same save and the same file) finds them as a new run would.
class StoreFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        stateFile = std::filesystem::temp_directory_path() /
                    ("lf-store-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        std::filesystem::remove(stateFile);
        auto stores = ContentReader::LoadStores(ContentReader::kStoresFile);
        ASSERT_TRUE(stores);
        Global::ayStoreData() = std::move(stores).Value();
        engine::Node* canvas = engine::Runtime::Instance().Root()->AddChild("Canvas");
        SceneMgr::SetRoots(canvas->AddChild("SaveNode"), canvas->AddChild("MainRoot"),
                           canvas->AddChild("TopRoot"));
        StartServices();
    }
    void TearDown() override {
        GameTest::TearDown();
        std::filesystem::remove(stateFile);
    }

    // As at start-up: the purchase manager and the store's start-up handlers, then the shop's
    // answer (and its replay of open purchases).
    void StartServices() {
        SandboxStore::Instance().SetStateFile(stateFile);
        services = engine::Runtime::Instance().Root()->Find("Canvas")->AddChild("Services");
        services->AddComponent<IAPManager>();
        services->AddComponent<StoreStartup>();
        Advance(SandboxStore::Instance().GetOptions().initLatency + 0.1);
    }
    // The process dies and starts again: the save stays, and the shop, initialised again by the
    // new purchase manager, forgets all but its file.
    void Restart() {
        engine::Node::Destroy(services);
        AdvanceFrames(1);
        for (StoreData& entry : Global::ayStoreData()) entry.sPrice.clear();
        StartServices();
    }

    // Buys `sid` with the shop's outcome decided in advance; true when the shop took the order.
    bool Buy(const std::string& sid, SandboxStore::Outcome outcome) {
        SandboxStore::Instance().SetNextOutcome(outcome);
        IAPManager* iap = IAPManager::instance.Get();
        bool started = iap && iap->Buy(sid);
        Advance(SandboxStore::Instance().GetOptions().purchaseLatency + 0.1);
        return started;
    }

    static std::vector<SinkEvent> EventsNamed(const std::string& name) {
        std::vector<SinkEvent> found;
        for (auto& e : EventSink::TakeRecent())
            if (e.name == name) found.push_back(e);
        return found;
    }
    struct Goods {
        int money, wordHint, ballHint;
        bool operator==(const Goods&) const = default;
    };
    static Goods Now() {
        return {Global::pProp().PropNum(PropID::Money), Global::pProp().PropNum(PropID::WordHint),
                Global::pProp().PropNum(PropID::BallHint)};
    }

    std::filesystem::path stateFile;
    engine::Node* services = nullptr;
};
