#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "foundation/SceneMgr.h"
#include "platform/SandboxAdNetwork.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "tests/services/ServicesFixture.h"

// The ad wrapper on a screen of its own over a fresh sandbox network, started and with one
// interstitial and one rewarded video loaded; dialogs go under a main root.
class AdvertisingFixture : public ServicesFixture {
protected:
    static constexpr double kLatency = 1.0;

    void SetUp() override {
        ServicesFixture::SetUp();
        engine::Node* canvas = engine::Runtime::Instance().Root()->AddChild("Canvas");
        SceneMgr::SetRoots(canvas->AddChild("SaveNode"), canvas->AddChild("MainRoot"),
                           canvas->AddChild("TopRoot"));
        services = canvas->AddChild("Services");
    }

    // Starts the wrapper with `options` (SDKADV reads the network's options from the settings,
    // so they are set once it has woken) and lets the first loads answer.
    SDKADV* Start(SandboxAdNetwork::Options options = {}) {
        options.loadLatency = kLatency;
        SDKADV* ads = services->AddComponent<SDKADV>();
        Network().SetOptions(options);
        Advance(options.initLatency + kLatency + 0.1);
        return ads;
    }
    static SandboxAdNetwork& Network() { return SandboxAdNetwork::Instance(); }

    // Global::ShowRewardedVideo, collecting every result the requester hears.
    void Request(SDKADV::REWARD_PLACE place) {
        Global::ShowRewardedVideo([this](const std::string& r) { results.push_back(r); }, place);
    }

    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& e : Events()) names.push_back(e.name);
        return names;
    }

    engine::Node* services = nullptr;
    std::vector<std::string> results;
};
