/*
 * Runs the sequence after a won level. Show takes the win record and, for a first win, fills the
 * chest and theme bars with the progress before the win. AnimateBar then moves each bar one level
 * on, chest first and theme second, and a bar that becomes full opens a reward dialog whose close
 * callback continues the chain. Finish ends it by deciding whether the next level opens by itself
 * and bringing in the next-level button. The button handlers and the daily challenge box share
 * bClosing_, so the first of them to act decides where the player goes.
 */
#include "wordplay/WinDialog.h"

#include <algorithm>
#include <string>

#include "economy/RewardDialog.h"
#include "economy/inventory/OwedRewards.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/MsgPicBoxDialog.h"
#include "foundation/SceneMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "foundation/TweenMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "widgets/MButton.h"
#include "wordplay/GameBase.h"
#include "wordplay/LevelWin.h"

namespace {

constexpr float kBarStepTime = 0.5f;
constexpr int kChestGold = LevelWin::kChestGold;

std::string Progress(int va, int nMax) {
    return std::to_string(va) + "/" + std::to_string(nMax);
}

// An empty level list gives 0 rather than -1, so the result can serve as a lower-bounded level
// index.
int LastLevelIndex() {
    return std::max(0, static_cast<int>(Global::ltLevels().size()) - 1);
}

// A maximum of zero or less empties the bar instead of dividing by it; the text is written either
// way.
void SetFill(engine::Image* img, engine::Text* tex, int va, int nMax) {
    if (tex) tex->SetText(Progress(va, nMax));
    if (img) img->fillAmount = nMax > 0 ? static_cast<float>(va) / static_cast<float>(nMax) : 0;
}

void ShowChild(engine::Node* parent, const char* path, bool show) {
    if (engine::Node* n = parent ? parent->Find(path) : nullptr) n->SetActive(show);
}

}  // namespace

void WinDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(tfBtnNextLevel);
    map.Remap(tfBtnReward);
    map.Remap(cgroupReward);
}

// Bars are looked up below the reward group. A missing group or bar gives null, which SetGiftPack
// and SetTheme treat as nothing to show.
engine::Node* WinDialog::Bar(const char* name) const {
    engine::CanvasGroup* group = cgroupReward.Get();
    return group ? group->GetNode()->Find(name) : nullptr;
}

void WinDialog::Show() {
    Open(nullptr);
    // This is the value a replay keeps; after a first win Finish works it out again.
    Global::bAutoOpenLv() = true;
    if (AudioMgr* audio = AudioMgr::I()) {
        audio->PauseMusic();
        audio->PlaySound("victory");
    }
    // The win, its events and the highest level were saved with the last word; a dialog shown
    // without a level behind it saves the win now.
    GameBase* game = Global::pMain().Get();
    const LevelWin::Result win = game && game->winRecord ? *game->winRecord : LevelWin::Record();

    engine::Node* group = cgroupReward ? cgroupReward->GetNode() : nullptr;
    if (!win.firstWin) {
        // A replay moves nothing on.
        if (group) group->SetActive(false);
        return;
    }
    if (group) group->SetActive(true);
    // The button stays hidden while the bars run. ShowBtnNextLevel brings it back, so every path
    // through the chain has to end in Finish.
    if (engine::Node* next = tfBtnNextLevel.Get()) next->SetActive(false);

    bNextShow = true;
    engine::Image* chestImg = nullptr;
    engine::Text* chestTex = nullptr;
    int chestVa = 0, chestMax = -1;
    // True means this win fills the bar. A reward is then due, and Finish will not let the next
    // level open by itself.
    if (SetGiftPack(chestImg, chestTex, chestVa, chestMax)) bNextShow = false;
    engine::Image* themeImg = nullptr;
    engine::Text* themeTex = nullptr;
    int themeVa = 0, themeMax = -1, themeIndex = 0;
    if (SetTheme(themeImg, themeTex, themeVa, themeMax, themeIndex)) bNextShow = false;

    // The chain outlasts this call by several tweens and reward dialogs, so it holds handles and
    // looks each object up again before using it.
    engine::Handle<WinDialog> self(this);
    engine::Handle<engine::Image> img(themeImg);
    engine::Handle<engine::Text> tex(themeTex);
    _giftPackAnim(chestImg, chestTex, chestVa, chestMax, [self, img, tex, themeVa, themeMax, themeIndex] {
        WinDialog* dialog = self.Get();
        if (!dialog) return;
        dialog->_themeAnim(img.Get(), tex.Get(), themeVa, themeMax, themeIndex, [self] {
            if (WinDialog* d = self.Get()) d->Finish();
        });
    });
}

void WinDialog::BindTooltip(engine::Node* bar) {
    engine::Node* iconNode = bar ? bar->Find("ImageIco") : nullptr;
    MButton* icon = iconNode ? iconNode->GetComponent<MButton>() : nullptr;
    if (!icon) return;
    engine::Handle<WinDialog> self(this);
    // Old listeners go first, so binding the same icon again does not make one press call the
    // handlers twice.
    icon->onDown.RemoveAllListeners();
    icon->onUp.RemoveAllListeners();
    icon->onDown.AddListener([self](MButton* b) {
        if (WinDialog* d = self.Get()) d->ClickBtnSignDown(b);
    });
    icon->onUp.AddListener([self](MButton* b) {
        if (WinDialog* d = self.Get()) d->ClickBtnSignUp(b);
    });
}

// Sets the chest bar to its state before this win and returns whether the win fills it. With marks
// 5 and 15 and level index 14, the loop leaves from = 5 and target = 15, so the bar shows 9/10 and
// is full after one more. At index 5 it has started over at 0/10.
bool WinDialog::SetGiftPack(engine::Image*& img, engine::Text*& tex, int& va, int& nMax) {
    engine::Node* bar = Bar("ImageGiftPack");
    img = nullptr;
    tex = nullptr;
    va = 0;
    // -1 tells AnimateBar that there is no bar to run, so it goes straight on to its callback.
    nMax = -1;
    if (!bar) return false;
    BindTooltip(bar);
    const int level = Global::nCurLevel();
    // The chest being worked towards lies between the last mark reached and the next one.
    int from = 0;
    int target = -1;
    // The search stops at the first mark above the level, so the marks have to be in ascending
    // order.
    for (int mark : Global::pMapInfo().chest) {
        if (mark > level) {
            target = mark;
            break;
        }
        from = mark;
    }
    if (target < 0) {
        bar->SetActive(false);
        return false;
    }
    bar->SetActive(true);
    img = bar->Find("ImageSilder") ? bar->Find("ImageSilder")->GetComponent<engine::Image>() : nullptr;
    tex = bar->Find("Text") ? bar->Find("Text")->GetComponent<engine::Text>() : nullptr;
    va = level - from;
    nMax = target - from;
    SetFill(img, tex, va, nMax);
    // The level index counts from zero and va leaves this win out, hence the + 1.
    const bool full = va + 1 == nMax;
    if (full) ShowChild(bar, "ImageIco/complete_eff", true);
    return full;
}

bool WinDialog::SetTheme(engine::Image*& img, engine::Text*& tex, int& va, int& nMax, int& index) {
    engine::Node* bar = Bar("ImageTheme");
    img = nullptr;
    tex = nullptr;
    va = 0;
    nMax = -1;
    index = 0;
    if (!bar) return false;
    const int level = Global::nCurLevel();
    const ThemeData* target = nullptr;
    // The first theme above the level is taken, so the list has to ascend by complete for this to
    // be the nearest one. A theme with complete = 20 shows 19/20 at index 19 and is filled by that
    // win.
    for (const ThemeData& theme : Global::ltThemes())
        if (theme.complete > level) {
            target = &theme;
            break;
        }
    if (!target) {
        bar->SetActive(false);
        return false;
    }
    bar->SetActive(true);
    // Unlike the chest bar, the theme bar counts from the first level.
    va = level;
    nMax = target->complete;
    index = target->themeIndex;
    if (engine::Node* icon = bar->Find("ImageIco/ThemeIcon"))
        if (auto* picture = icon->GetComponent<engine::Image>())
            picture->SetSprite(LoadMgr::LoadSprite("UI/ThemeIcon/bg-" + std::to_string(index)));
    BindTooltip(bar);
    const bool full = va + 1 == nMax;
    if (full) ShowChild(bar, "ImageIco/complete_eff", true);
    img = bar->Find("ImageSilder") ? bar->Find("ImageSilder")->GetComponent<engine::Image>() : nullptr;
    tex = bar->Find("Text") ? bar->Find("Text")->GetComponent<engine::Text>() : nullptr;
    SetFill(img, tex, va, nMax);
    return full;
}

// Moves a bar from va to va + 1, then calls onFull if that reaches nMax, otherwise cback. When
// onFull is called cback is not, so onFull must carry the chain on itself. Without a bar cback
// runs at once, before this function returns.
void WinDialog::AnimateBar(engine::Image* img, engine::Text* tex, int va, int nMax,
                           std::function<void()> onFull, std::function<void()> cback) {
    if (nMax == -1) {
        if (cback) cback();
        return;
    }
    engine::Handle<engine::Image> fill(img);
    engine::Handle<engine::Text> text(tex);
    // For va = 9 and nMax = 10 the fill runs from 0.9 to 1.
    const float to = nMax > 0 ? static_cast<float>(va + 1) / static_cast<float>(nMax) : 0;
    // Without an image a plain delay of the same length stands in, so the text and the callbacks
    // keep their timing.
    engine::Tween step = img ? engine::Tweens::Float([fill] { return fill ? fill->fillAmount : 0.0f; },
                                                     [fill](float v) {
                                                         if (engine::Image* i = fill.Get()) i->fillAmount = v;
                                                     },
                                                     to, kBarStepTime, img)
                             : engine::Tweens::Delay(kBarStepTime);
    // The callbacks are too big for a tween's inline storage: they live in one shared record.
    struct Pending {
        engine::Handle<engine::Text> text;
        int va, nMax;
        std::function<void()> onFull, cback;
    };
    auto pending = std::make_shared<Pending>(Pending{text, va, nMax, std::move(onFull), std::move(cback)});
    engine::Handle<WinDialog> self(this);
    step.SetEase(engine::Ease::Linear).SetTarget(this).OnComplete([self, pending] {
        // If the dialog is gone the chain ends here, and neither a reward nor the next step
        // follows.
        if (!self) return;
        if (engine::Text* t = pending->text.Get()) t->SetText(Progress(pending->va + 1, pending->nMax));
        if (pending->va + 1 == pending->nMax && pending->onFull)
            pending->onFull();
        else if (pending->cback)
            pending->cback();
    });
}

void WinDialog::_giftPackAnim(engine::Image* img, engine::Text* tex, int va, int nMax,
                              std::function<void()> cback) {
    // The copy is needed because cback is moved in the same call that builds the lambda. Argument
    // order is not fixed, so capturing cback directly could capture an emptied function.
    auto then = cback;
    AnimateBar(
        img, tex, va, nMax,
        [then] {
            RewardDialog* reward = Global::CreateRewardDialog();
            // Without a reward dialog the chain must still go on, or the next-level button would
            // stay hidden.
            if (!reward) {
                if (then) then();
                return;
            }
            reward->func_callback_close = then;
            reward->ShowChest("Money", kChestGold);
            // The win saved the chest's gold as owed: the claim pays it and settles it together.
            if (auto grant = reward->_get_reward)
                reward->_get_reward = [grant](int multiple) {
                    // The wrapped grant receives the multiple, while the amount settled is one
                    // kChestGold whatever the multiple, matching what is owed for the chest.
                    engine::PlayerPrefs::RunInTransaction([&] {
                        grant(multiple);
                        OwedRewards::SettleChestGold(kChestGold);
                    });
                };
        },
        std::move(cback));
}

// Follows the same path as the chest animation, but the reward's own grant is left as it is, with
// no owed gold to settle.
void WinDialog::_themeAnim(engine::Image* img, engine::Text* tex, int va, int nMax, int index,
                           std::function<void()> cback) {
    auto then = cback;
    AnimateBar(
        img, tex, va, nMax,
        [then, index] {
            RewardDialog* reward = Global::CreateRewardDialog();
            if (!reward) {
                if (then) then();
                return;
            }
            reward->func_callback_close = then;
            reward->ShowTheme(index, false);
        },
        std::move(cback));
}

// Offers the daily challenge only when the highest level equals the condition exactly, so later
// wins do not bring the box up again. The result tells whether the condition was met, even if the
// box could not be created.
bool WinDialog::CheckUnlockDailyChallenge() {
    if (Global::nMaxLevel() != Global::pConfigurer().nDailyCondition) return false;
    MsgPicBoxDialog* box = Global::CreateMsgPicBox("Daily challenge is unlocked.", "CHALLENGE",
                                                   LoadMgr::LoadAtlasSprite("UI/GameUI", "icon_challenge"));
    if (!box) return true;
    if (engine::Node* sure = box->tfBtnSure.Get())
        if (engine::Node* label = sure->Find("TextSure"))
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText("Play now!");
    engine::Handle<WinDialog> self(this);
    box->func_callback_sure = [self] {
        WinDialog* dialog = self.Get();
        // The next-level button appears while this box may still be open. Whichever is used first
        // sets bClosing_, and the other then does nothing.
        if (!dialog || dialog->bClosing_) return;
        dialog->bClosing_ = true;
        dialog->Close([] {
            if (AudioMgr* audio = AudioMgr::I()) audio->ResumeMusic();
            // The day is selected after the dialog has closed and before the transition starts;
            // the result is carried along to pick the scene.
            const int today = Global::ltChallengePrefs().TheSameDay(Global::nChallengeMaxLv());
            // Today is complete already (a calendar played before the unlock): the map instead.
            const bool play = Global::SelectChallenge(today);
            SceneMgr::OpenCircle(
                [play] { SceneMgr::LoadScene(play ? "ChallengeScene" : "MapScene", true, nullptr, 0); });
        });
    };
    return true;
}

void WinDialog::Finish() {
    CheckUnlockDailyChallenge();
    const auto& reap = Global::pMapInfo().reap;
    if (Global::nCurMapMaxLv < Global::nMaxLevel()) {
        // The map page is finished: the player moves on to the next page there.
        Global::bAutoOpenLv() = false;
    } else {
        // The next level opens by itself only if neither bar was filled and the level just won is
        // not listed in reap. nCurLevel still names the won level here, since it moves on in
        // ClickBtnNextLevel.
        Global::bAutoOpenLv() =
            bNextShow && std::find(reap.begin(), reap.end(), Global::nCurLevel()) == reap.end();
    }
    ShowBtnNextLevel();
}

// Shows the button with the number of the level just won, then swaps in the next one. Indices
// count from zero, so winning index 4 shows "Level 5" and then "Level 6".
void WinDialog::ShowBtnNextLevel() {
    engine::Node* button = tfBtnNextLevel.Get();
    if (!button) return;
    button->SetActive(true);
    engine::Node* textNode = button->Find("Text");
    engine::Text* text = textNode ? textNode->GetComponent<engine::Text>() : nullptr;
    if (text) text->SetText("Level " + std::to_string(Global::nCurLevel() + 1));
    engine::Handle<engine::Node> buttonHandle(button);
    TweenMgr::ScaleMinToMax(button, 0.1f, 1, 0.3f).OnComplete([buttonHandle] {
        // The swap waits half a second after the button has grown, so the old number can be read
        // first. The button may be destroyed meanwhile, hence the handle.
        TweenMgr::DelayCall(0.5f, [buttonHandle] {
            engine::Node* b = buttonHandle.Get();
            if (!b) return;
            ShowChild(b, "BtnNextLevel_eff", true);
            engine::Node* label = b->Find("Text");
            if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr)
                t->SetText("Level " + std::to_string(Global::nCurLevel() + 2));
            if (label) TweenMgr::ScaleMaxToMin(label, 1.2f, 1, 0.3f);
        }).SetTarget(buttonHandle);
    });
}

void WinDialog::ClickBtnNextLevel(MButton* button) {
    if (bClosing_) return;
    bClosing_ = true;
    if (button) button->SetInteractable(false);
    // Reported before closing, while nCurLevel is still the level that was completed; the close
    // callback advances it.
    AttributionEvents::LevelCompleteContinue(Global::nCurLevel());
    Close([] {
        if (AudioMgr* audio = AudioMgr::I()) audio->ResumeMusic();
        Global::nCurLevel() += 1;
        Global::ShowInterstitial();
        // Clamped before InitLevel reads it. With 100 levels, index 99 becomes 100 and returns to
        // 99, so the last level is set up again.
        Global::nCurLevel() = std::min(Global::nCurLevel(), LastLevelIndex());
        if (GameBase* game = Global::pMain().Get()) {
            game->HideLevel();
            game->InitLevel();
        }
    });
}

// Leaves for the map without touching nCurLevel; moving on is done only by the next-level button.
void WinDialog::ClickBtnReward(MButton* button) {
    if (bClosing_) return;
    bClosing_ = true;
    if (button) button->SetInteractable(false);
    Close([] {
        if (AudioMgr* audio = AudioMgr::I()) audio->ResumeMusic();
        SDKADV::I().HideBanner();
        SceneMgr::OpenCircle([] { SceneMgr::LoadScene("MapScene", true, nullptr, 0); });
        Global::ShowInterstitial();
    });
}

// Shows the icon's hint while it is held; ClickBtnSignUp hides it on release. Both are attached in
// BindTooltip and serve the chest and theme icons alike, since the hint is found below the pressed
// button.
void WinDialog::ClickBtnSignDown(MButton* button) {
    if (button) ShowChild(button->GetNode(), "ImageHint", true);
}

void WinDialog::ClickBtnSignUp(MButton* button) {
    if (button) ShowChild(button->GetNode(), "ImageHint", false);
}
