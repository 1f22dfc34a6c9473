#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "challenge/ItemChallenge.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/DialogBase.h"

class MButton;

// The challenge calendar ("Prefab/DailyChallengeDialog"), opened from the map: the cycle's
// days (those reached can be picked, today is selected), the picked day's three challenges
// and its play button, the cycle's progress bar with its milestones (day and gold) and the
// final chest. Each opening pays at most one reward, strictly in order: the next milestone
// once enough days are complete, the final chest once every milestone and every day is.
class DailyChallengeDialog : public engine::ComponentOf<DailyChallengeDialog, DialogBase> {
public:
    static constexpr const char* kTemplate = "Prefab/DailyChallengeDialog";

    // ---- set in the layout
    engine::Handle<engine::Node> tfLayer;
    engine::Handle<ItemChallenge> pCellItem;
    engine::Handle<engine::Image> imgSelect;
    // The final chest, with a child "complete_eff".
    engine::Handle<engine::Image> imgRewardChest;
    // Children "Image/Text" (the day) and "Progress" (a pip per challenge).
    engine::Handle<engine::Node> tfLevelInfo;
    engine::Handle<MButton> btnPlay;
    engine::Handle<engine::Image> imgProgress;
    engine::Handle<engine::Node> tfCellGold;
    engine::Handle<engine::Node> tfCellSign;
    engine::Handle<engine::Node> tfCellCondition;
    // Gold of each milestone, and the completed days each needs (ascending).
    std::vector<int> ltRewardGold;
    std::vector<int> ltRewardCondition;
    // The final chest's gold, in hundreds: [low, high].
    std::vector<int> ltRewardChestRange;
    // Day backgrounds: [1] a past day, [2] today.
    std::vector<std::shared_ptr<engine::Sprite>> spDayStatus;
    // Challenge pips: [0] not won, [1] won.
    std::vector<std::shared_ptr<engine::Sprite>> spProgress;
    // Final chest: [1] opened.
    std::vector<std::shared_ptr<engine::Sprite>> spChest;

    int nCurSelect = 0;
    std::vector<engine::Handle<engine::Node>> ltRewardIco;

    void Show();
    void ClickBtnItem(MButton* btn);
    void ClickBtnGoChallenge(MButton* btn);
    void ClickClose(MButton* btn);

    // The reward this opening pays, if any: a milestone's index, or the final chest.
    struct Due {
        bool chest = false;
        int milestone = -1;
    };
    // From the claimed count and the completed days (the calendar of `days` days).
    static std::optional<Due> DueReward(int claimed, int completed, int days,
                                        const std::vector<int>& conditions);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;

private:
    void PayDueReward();
    // Pays `gold` with the claimed count moved on, in one transaction, and saves the calendar.
    static void Claim(int gold);

    std::vector<engine::Handle<ItemChallenge>> cells_;
    bool bStarting_ = false;
};
