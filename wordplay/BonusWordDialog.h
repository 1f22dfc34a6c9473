#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "foundation/DialogBase.h"

class MButton;

// The bonus-word dialog, opened from the level's bonus-word counter: the progress towards the
// next reward, the bonus words found in this level with a line of their dictionary entry, and,
// once the counter has reached the requirement, the claim of `nRewardGold` or of twice as much
// after a rewarded video. The gold is stored at once and flies as coins to the level's gold
// counter. Loaded from "Prefab/BonusWordDialog" under the dialog layer, then Show.
class BonusWordDialog : public engine::ComponentOf<BonusWordDialog, DialogBase> {
public:
    // The panel's height when there is nothing to claim yet.
    static constexpr float kProgressOnlyHeight = 720;

    int32_t nRewardGold = 100;
    // Filled bar; its child "Text" reads "count/requirement".
    engine::Handle<engine::Image> imgSlider;
    // The scroll content that receives the word cells, stacked from its top.
    engine::Handle<engine::Node> layoutGroup;
    // Inactive word cell: an MButton with the word in "Text" and its entry in "Entry".
    engine::Handle<engine::Node> tfCell;
    // The requirement in force when the dialog was shown; a claim takes exactly this many.
    int32_t nRequirementCount = 0;

    BonusWordDialog() { fMaskAlpha = 0.6f; }

    void Show(const std::vector<std::string>& ltWords);

    void ClickClaim(MButton* button);
    // The doubled claim: pays only when the video was watched to its reward ("succ").
    void ClickAdv(MButton* button);
    // The tapped cell's word in the dictionary dialog: its local entry, or the online lookup
    // when the shipped dictionary has none.
    void ClickWord(MButton* button);
    void ClickClose(MButton* button);

    // One short line of the word's local entry for its cell (the first heading with its first
    // definition), or the empty text when the shipped dictionary has no entry for it.
    static std::string EntryPreview(const std::string& word);

    void RemapRefs(const engine::RefMap& map) override;

private:
    void _GetReward(int count);
    // Flies coins worth `count` gold from the claim button to the level's gold counter,
    // counting the counter up from `shownGold` as they land.
    void FlyCoins(int count, int shownGold);
    // Resizes the panel, keeping everything on it at its place from the edges it is anchored to.
    void SetRootHeight(float height);
    void AddCell(const std::string& word);

    float contentHeight_ = 0;
    // Set by the first claim or close, so a second tap during the pop-out pays nothing.
    bool closing_ = false;
};
