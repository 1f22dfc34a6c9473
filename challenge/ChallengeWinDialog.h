#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "foundation/DialogBase.h"

class MButton;

// The result of a won challenge ("Prefab/WinChallengeDialog", named "WinDialog"): the day
// with a pip per challenge, the one just won lighting up, then "Continue" to the day's next
// challenge in the same screen or, with the day complete, the way back to the map. It shows
// the win the challenge screen saved when the target was reached; nothing here writes.
class ChallengeWinDialog : public engine::ComponentOf<ChallengeWinDialog, DialogBase> {
public:
    static constexpr float kPipDelay = 0.5f;

    // Challenge pips: [0] not won, [1] won.
    std::vector<std::shared_ptr<engine::Sprite>> spProgress;
    engine::Handle<engine::Node> tfBtnNextLevel;
    engine::Handle<engine::Node> tfBtnReward;
    // Children "Image/Text" (the day) and "Progress" (a pip per challenge).
    engine::Handle<engine::Node> tfLevelInfo;

    // The day's status was `statusBefore` before this win: the pips up to it show won, the
    // next lights up, and the buttons for what is left follow.
    void Show(int statusBefore);
    void ShowBtnReward();
    void ShowBtnNextLevel();
    void ClickBtnNextLevel(MButton* button);
    void ClickBtnReward(MButton* button);

    void RemapRefs(const engine::RefMap& map) override;

private:
    bool bClosing_ = false;
};
