#pragma once

#include "engine/core/Handle.h"
#include "wordplay/GameBase.h"

class ChallengeInfoControl;

// The controller of the challenge screen ("ChallengeScene"): starts the selected challenge
// (events, the shuffled level, the title), shows its counter panel and its board once the
// title has gone, and opens the challenge's result two seconds after the target is reached.
// A won challenge that leaves more for the day starts the next one in place.
class ChallengeMain : public engine::ComponentOf<ChallengeMain, GameBase> {
public:
    static constexpr const char* kScene = "ChallengeScene";
    static constexpr const char* kWinDialog = "Prefab/WinChallengeDialog";
    // From the winning word to the result.
    static constexpr float kWinDialogDelay = 2;

    engine::Handle<ChallengeInfoControl> pInfoCtrl;

    void InitLevel() override;
    void ShowLevel() override;
    void HideLevel() override;
    // The panel has no letter cells: the letter hint has no target.
    engine::Node* GetHintLetter() override { return nullptr; }
    bool LevelWon() const override { return bWon_; }

    // The panel has counted its target: the result ("Prefab/WinChallengeDialog", named
    // "WinDialog" for the in-level menu) opens two seconds later.
    void OpenChallengeWinDialog();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Start() override;

private:
    bool bWon_ = false;
};
