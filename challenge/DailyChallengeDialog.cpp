/*
 * Builds the calendar from the stored challenge data and pays its rewards. Show first lets the
 * calendar move to a new day, then lays out the cells, the milestone markers and the bar from it;
 * once open, it selects today's cell and offers a reward if one is due. The calendar's count of
 * claimed rewards drives all of this: it picks the next reward, hides the claimed markers and
 * stops a second payment. Picking a cell only sets nCurSelect, which the play button later turns
 * into the selected challenge.
 */
#include "challenge/DailyChallengeDialog.h"

#include "challenge/ChallengeMain.h"
#include "economy/RewardDialog.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "foundation/MMath.h"
#include "foundation/SceneMgr.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

namespace {

constexpr int kColumns = 6;
constexpr float kCellStep = 96;
// The selection frame sits this much above its cell.
constexpr float kSelectRaise = 3;

// Resizes the image to the new sprite, as the day backgrounds may differ in size; without a sprite
// the layout's picture stays.
void SetSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}

// A null path means the text sits on the node itself. A missing node, child or component gives
// null, so callers test just the result.
engine::Text* TextOf(engine::Node* node, const char* path) {
    engine::Node* child = node ? (path ? node->Find(path) : node) : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// The ten handles set in the layout are remapped here. The cells and reward markers are left out
// because Show fills those lists at run time.
void DailyChallengeDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(tfLayer);
    map.Remap(pCellItem);
    map.Remap(imgSelect);
    map.Remap(imgRewardChest);
    map.Remap(tfLevelInfo);
    map.Remap(btnPlay);
    map.Remap(imgProgress);
    map.Remap(tfCellGold);
    map.Remap(tfCellSign);
    map.Remap(tfCellCondition);
}

// These nodes serve as templates, apart from the selection frame, which appears with the first
// pick. Their copies are switched on one by one after they are made.
void DailyChallengeDialog::OnCreate() {
    DialogBase::OnCreate();
    if (ItemChallenge* cell = pCellItem.Get()) cell->GetNode()->SetActive(false);
    if (engine::Image* select = imgSelect.Get()) select->GetNode()->SetActive(false);
    for (auto* node : {tfCellGold.Get(), tfCellSign.Get(), tfCellCondition.Get()})
        if (node) node->SetActive(false);
}

// Uses the claimed count as the index of the next milestone, which enforces the order. With
// conditions 7, 14, 21 and 28 days, 1 claimed and 15 completed gives milestone 1, since 15 reaches
// 14. With 3 claimed and 28 completed the chest is due; claiming it makes the count 4, which
// matches neither test, so nothing more is due.
std::optional<DailyChallengeDialog::Due> DailyChallengeDialog::DueReward(int claimed, int completed, int days,
                                                                         const std::vector<int>& conditions) {
    const int milestones = static_cast<int>(conditions.size());
    if (completed >= days && claimed == milestones) return Due{true, -1};
    if (claimed >= 0 && claimed < milestones && completed >= conditions[static_cast<size_t>(claimed)])
        return Due{false, claimed};
    return std::nullopt;
}

void DailyChallengeDialog::Show() {
    ChallengeData& calendar = Global::ltChallengePrefs();
    // Comes before anything is read from the calendar, as it may add a day or start a new cycle.
    calendar.CheckRefresh(engine::Clock::Now(), Global::ChallengeRules());
    const int days = Global::nChallengeMaxLv();
    const int today = calendar.TheSameDay(days);

    engine::Handle<DailyChallengeDialog> self(this);
    cells_.clear();
    if (ItemChallenge* item = pCellItem.Get(); item && tfLayer) {
        // Centres the grid on the layer. Six columns put the first cell at x = -96 * 5 / 2 = -240;
        // 30 days, for example, make 5 rows, the top one at y = 192. Day index 7 then falls in
        // column 1, row 1, at (-144, 96).
        const float left = -kCellStep * (kColumns - 1) / 2;
        const int rows = (days + kColumns - 1) / kColumns;
        const float top = kCellStep * static_cast<float>(rows - 1) / 2;
        for (int n = 0; n < days; ++n) {
            engine::Node* node = engine::Node::Instantiate(*item->GetNode(), tfLayer.Get(), false);
            node->SetName("Day" + std::to_string(n + 1));
            node->SetLocalPosition({left + kCellStep * static_cast<float>(n % kColumns),
                                    top - kCellStep * static_cast<float>(n / kColumns), 0});
            auto* cell = node->GetComponent<ItemChallenge>();
            // The calendar's day counts from 1 and n from 0: on day 3, cells 0 to 2 can be tapped,
            // cell 2 gets today's background, cells 0 and 1 the past one, and later cells keep the
            // template's.
            cell->init(n, n <= calendar.day - 1);
            if (n == calendar.day - 1 && spDayStatus.size() > 2) SetSprite(cell->imgBg.Get(), spDayStatus[2]);
            if (n < calendar.day - 1 && spDayStatus.size() > 1) SetSprite(cell->imgBg.Get(), spDayStatus[1]);
            if (MButton* button = cell->button.Get())
                button->onClick.AddListener([self](MButton* b) {
                    if (DailyChallengeDialog* dialog = self.Get()) dialog->ClickBtnItem(b);
                });
            cells_.emplace_back(cell);
        }
    }

    // Milestones along the bar: a marker at its day, with the day and the gold until claimed.
    ltRewardIco.clear();
    engine::Image* bar = imgProgress.Get();
    if (bar && tfCellSign) {
        const float width = bar->GetNode()->Size().x;
        for (size_t i = 0; i < ltRewardCondition.size(); ++i) {
            const int c = ltRewardCondition[i];
            engine::Node* sign = engine::Node::Instantiate(*tfCellSign.Get(), bar->GetNode(), false);
            sign->SetName("Sign" + std::to_string(i + 1));
            sign->SetActive(true);
            // The bar's centre is the origin, so day 0 is its left edge: on a bar 600 wide with 28
            // days, a milestone at 7 sits at -300 + 150 = -150.
            sign->SetLocalPosition(
                {-width / 2 + width * static_cast<float>(c) / static_cast<float>(days), 0, 0});
            // Stored even when claimed and hidden below, so that a milestone's index is also its
            // marker's index in PayDueReward.
            ltRewardIco.emplace_back(sign);
            if (static_cast<int>(i) < calendar.reward) {
                sign->SetActive(false);
                continue;
            }
            if (tfCellCondition) {
                engine::Node* condition = engine::Node::Instantiate(*tfCellCondition.Get(), sign, false);
                condition->SetName("Condition");
                condition->SetActive(true);
                condition->SetLocalPosition({0, condition->LocalPosition().y, 0});
                if (engine::Text* text = TextOf(condition, nullptr)) text->SetText("Day" + std::to_string(c));
            }
            if (tfCellGold) {
                engine::Node* gold = engine::Node::Instantiate(*tfCellGold.Get(), sign, false);
                gold->SetName("Gold");
                gold->SetActive(true);
                gold->SetLocalPosition({0, gold->LocalPosition().y, 0});
                // A milestone without a gold entry shows +0 and, by the same rule in PayDueReward,
                // pays 0.
                const int amount = i < ltRewardGold.size() ? ltRewardGold[i] : 0;
                if (engine::Text* text = TextOf(gold, "Text")) text->SetText("+" + std::to_string(amount));
            }
        }
    }

    const int completed = calendar.CompletedDays();
    if (bar) {
        bar->fillAmount = static_cast<float>(completed) / static_cast<float>(days);
        bar->MarkDirty();
    }
    // The count passes the number of milestones only when the chest itself has been claimed, so
    // equality still shows it closed.
    if (completed >= days && calendar.reward > static_cast<int>(ltRewardCondition.size()) &&
        spChest.size() > 1)
        if (engine::Image* chest = imgRewardChest.Get()) chest->SetSprite(spChest[1]);

    // Waits for the dialog to be open before picking today, as the selection frame is placed from
    // the cell's position on screen. The handle covers a dialog that is gone by then.
    Open([self, today] {
        DailyChallengeDialog* dialog = self.Get();
        if (!dialog) return;
        if (today < static_cast<int>(dialog->cells_.size()))
            if (ItemChallenge* cell = dialog->cells_[static_cast<size_t>(today)].Get())
                dialog->ClickBtnItem(cell->button.Get());
        dialog->PayDueReward();
    });
}

// Moving the count on by one is what makes DueReward look at the next reward and makes the check
// in PayDueReward refuse a repeat.
void DailyChallengeDialog::Claim(int gold) {
    // The gold and the count of claimed rewards go together or not at all.
    engine::PlayerPrefs::RunInTransaction([gold] {
        Global::pProp().ModifyByID(PropID::Money, gold, true);
        Global::ltChallengePrefs().reward += 1;
        Global::ltChallengePrefs().Save();
    });
}

void DailyChallengeDialog::PayDueReward() {
    const ChallengeData& calendar = Global::ltChallengePrefs();
    const auto due =
        DueReward(calendar.reward, calendar.CompletedDays(), Global::nChallengeMaxLv(), ltRewardCondition);
    if (!due) return;
    RewardDialog* reward = Global::CreateRewardDialog();
    if (!reward) return;
    // A copy is needed: calendar is a reference to the live data, so its count changes when the
    // reward is claimed.
    const int claimedBefore = calendar.reward;
    engine::Handle<DailyChallengeDialog> self(this);
    int gold = 0;
    if (due->chest) {
        const int low = ltRewardChestRange.size() > 0 ? ltRewardChestRange[0] : 0;
        const int high = ltRewardChestRange.size() > 1 ? ltRewardChestRange[1] : low;
        // Both ends of the range can be drawn, hence the + 1: a range of 2 to 5 gives 200, 300,
        // 400 or 500. With a single entry the amount is fixed. It is drawn once, so the amount
        // shown is the amount paid.
        gold = MMath::Random(low, high + 1) * 100;
    } else if (static_cast<size_t>(due->milestone) < ltRewardGold.size()) {
        gold = ltRewardGold[static_cast<size_t>(due->milestone)];
    }
    reward->Show("Money", gold, SDKADV::REWARD_PLACE::AdChallenge);
    // Paid when claimed (doubled after a video): a second claim of the same reward, from a
    // dialog opened twice or a clock moved back, finds it claimed already and pays nothing.
    reward->_get_reward = [gold, claimedBefore](int multiple) {
        if (Global::ltChallengePrefs().reward != claimedBefore) return;
        Claim(gold * multiple);
    };
    const bool chest = due->chest;
    const int milestone = due->milestone;
    // A changed count is the sign that the claim went through; only then is the chest opened or
    // the marker hidden.
    reward->func_callback_close = [self, chest, milestone, claimedBefore] {
        DailyChallengeDialog* dialog = self.Get();
        // Closed without a claim: still due at the next opening.
        if (!dialog || Global::ltChallengePrefs().reward == claimedBefore) return;
        if (chest) {
            if (engine::Image* image = dialog->imgRewardChest.Get()) {
                if (dialog->spChest.size() > 1) image->SetSprite(dialog->spChest[1]);
                if (engine::Node* glow = image->GetNode()->Find("complete_eff")) glow->SetActive(true);
            }
        } else if (milestone >= 0 && milestone < static_cast<int>(dialog->ltRewardIco.size())) {
            if (engine::Node* sign = dialog->ltRewardIco[static_cast<size_t>(milestone)].Get())
                sign->SetActive(false);
        }
    };
}

void DailyChallengeDialog::ClickBtnItem(MButton* btn) {
    if (!btn) return;
    if (engine::Image* select = imgSelect.Get()) {
        engine::Node* frame = select->GetNode();
        // The frame and the button may have different parents, so the position goes through world
        // space into the frame's own parent.
        const engine::Vec2 at = frame->Parent()->InverseTransformPoint(btn->GetNode()->WorldPosition().XY());
        frame->SetLocalPosition({at.x, at.y + kSelectRaise, 0});
        frame->SetActive(true);
    }
    nCurSelect = btn->nTag;
    const auto& status = Global::ltChallengePrefs().status;
    // A day without an entry counts as having no wins. With status 2, pips 0 and 1 show won and
    // the rest not won.
    const int dayStatus = nCurSelect >= 0 && nCurSelect < static_cast<int>(status.size())
                              ? status[static_cast<size_t>(nCurSelect)]
                              : 0;
    engine::Node* info = tfLevelInfo.Get();
    if (engine::Text* text = TextOf(info, "Image/Text")) text->SetText(std::to_string(nCurSelect + 1));
    if (engine::Node* progress = info ? info->Find("Progress") : nullptr; progress && spProgress.size() > 1) {
        const auto& pips = progress->Children();
        for (size_t j = 0; j < pips.size(); ++j)
            if (auto* image = pips[j]->GetComponent<engine::Image>())
                image->SetSprite(spProgress[static_cast<int>(j) < dayStatus ? 1 : 0]);
    }
    if (MButton* play = btnPlay.Get()) play->SetInteractable(dayStatus < ChallengeData::kDayComplete);
}

void DailyChallengeDialog::ClickBtnGoChallenge(MButton*) {
    if (bStarting_) return;
    if (!Global::SelectChallenge(nCurSelect)) return;
    // Set only once the selection has succeeded, so a refused day leaves the play button working,
    // while a second tap cannot load the scene twice.
    bStarting_ = true;
    SceneMgr::OpenCircle([] { SceneMgr::LoadScene(ChallengeMain::kScene, false, nullptr, 0); });
    Close();
}

void DailyChallengeDialog::ClickClose(MButton*) {
    Close();
}
