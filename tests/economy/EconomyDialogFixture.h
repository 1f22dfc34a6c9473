#pragma once

#include <string>
#include <vector>

#include "economy/PigBankData.h"
#include "economy/StoreStartup.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "foundation/AudioMgr.h"
#include "foundation/SceneMgr.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/SandboxStore.h"
#include "services/IAPManager.h"
#include "services/SDKADV.h"
#include "tests/support/GameTest.h"
#include "widgets/MButton.h"

// The first screen's layers for dialogs, an empty sound table (every sound played is logged as
// missing, naming it) and, in each test's fresh context, fresh advert, purchase and piggy-bank
// state.
class EconomyDialogTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Node* root = engine::Runtime::Instance().Root();
        root->AddChild("Audio")->AddComponent<AudioMgr>();
        mainRoot = root->AddChild("MainRoot");
        SceneMgr::tfMainRoot() = mainRoot;
        SceneMgr::tfTopRoot() = root->AddChild("TopRoot");
    }

    // A tap on the button once its dialog has popped in; the node that took the click.
    engine::Node* Press(MButton* button) {
        Advance(0.7);
        return Tap(button->GetNode());
    }
    std::vector<std::string> Sounds() const {
        static const std::string kMarker = "AudioMgr play not key:";
        std::vector<std::string> out;
        for (auto& line : LogLines())
            if (auto at = line.find(kMarker); at != std::string::npos)
                out.push_back(line.substr(at + kMarker.size()));
        return out;
    }

    engine::Node* mainRoot = nullptr;
};
