/*
 * Presents a win that is already stored. Show draws the day as it stood before the win, schedules
 * the new pip, opens the dialog, and then reads the calendar as it stands after the win to choose
 * between the two buttons. Each button closes the dialog once and does its real work in the close
 * callback: one restarts the current screen, the other loads the map.
 */
#include "challenge/ChallengeWinDialog.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "widgets/MButton.h"
#include "wordplay/GameBase.h"

namespace {

// A missing node or sprite leaves the pip with the picture it has.
void SetPip(engine::Node* pip, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!pip || !sprite) return;
    if (auto* image = pip->GetComponent<engine::Image>()) image->SetSprite(sprite);
}

}  // namespace

void ChallengeWinDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(tfBtnNextLevel);
    map.Remap(tfBtnReward);
    map.Remap(tfLevelInfo);
}

void ChallengeWinDialog::Show(int statusBefore) {
    Global::bAutoOpenLv() = false;
    if (AudioMgr* audio = AudioMgr::I()) {
        audio->PauseMusic();
        audio->PlaySound("victory");
    }
    const int day = Global::nChallengeDaySelect();
    engine::Node* info = tfLevelInfo.Get();
    if (engine::Node* label = info ? info->Find("Image/Text") : nullptr)
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(day + 1));
    engine::Node* progress = info ? info->Find("Progress") : nullptr;
    if (progress && spProgress.size() >= 2) {
        const auto& pips = progress->Children();
        // With statusBefore 1 and three pips, only pip 0 is drawn as won here; pip 1 turns after
        // the delay below and pip 2 stays not won.
        for (size_t j = 0; j < pips.size(); ++j)
            SetPip(pips[j].get(), spProgress[static_cast<int>(j) < statusBefore ? 1 : 0]);
        // A status past the last pip means there is no new pip to light.
        if (statusBefore >= 0 && statusBefore < static_cast<int>(pips.size())) {
            engine::Handle<engine::Node> pip(pips[static_cast<size_t>(statusBefore)].get());
            // The callback holds its own reference to the sprite and a handle to the pip, so it
            // does not reach back into the dialog.
            auto won = spProgress[1];
            TweenMgr::DelayCall(kPipDelay, [pip, won] {
                engine::Node* node = pip.Get();
                if (!node) return;
                SetPip(node, won);
                TweenMgr::ScaleMaxToMin(node, 1.2f, 1, 0.3f);
            }).SetTarget(GetNode());
        }
    }
    Open();
    // The screen has chosen the day's next challenge already when one is left.
    const auto& status = Global::ltChallengePrefs().status;
    // A day without an entry counts as complete, so the player gets the way back to the map
    // instead of a button to a challenge that does not exist.
    const bool complete = day < 0 || day >= static_cast<int>(status.size()) ||
                          status[static_cast<size_t>(day)] >= ChallengeData::kDayComplete;
    if (complete)
        ShowBtnReward();
    else
        ShowBtnNextLevel();
}

void ChallengeWinDialog::ShowBtnReward() {
    engine::Node* button = tfBtnReward.Get();
    if (!button) return;
    button->SetActive(true);
    TweenMgr::ScaleMinToMax(button, 0.1f, 1, 0.3f);
}

void ChallengeWinDialog::ShowBtnNextLevel() {
    engine::Node* button = tfBtnNextLevel.Get();
    if (!button) return;
    button->SetActive(true);
    if (engine::Node* label = button->Find("Text"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText("Continue");
    engine::Handle<engine::Node> handle(button);
    TweenMgr::ScaleMinToMax(button, 0.1f, 1, 0.3f).OnComplete([handle] {
        if (engine::Node* b = handle.Get())
            if (engine::Node* sparkle = b->Find("BtnNextLevel_eff")) sparkle->SetActive(true);
    });
}

void ChallengeWinDialog::ClickBtnNextLevel(MButton* button) {
    // Shared by both buttons: once either has begun the closing, a further tap on one or the other
    // does nothing.
    if (bClosing_) return;
    bClosing_ = true;
    if (button) button->SetInteractable(false);
    // Nothing of the dialog is captured; the screen is looked up when the callback runs. HideLevel
    // puts the old panel away before InitLevel starts the challenge that was selected at the win.
    Close([] {
        if (AudioMgr* audio = AudioMgr::I()) audio->ResumeMusic();
        if (GameBase* game = Global::pMain().Get()) {
            game->HideLevel();
            game->InitLevel();
        }
    });
}

void ChallengeWinDialog::ClickBtnReward(MButton* button) {
    if (bClosing_) return;
    bClosing_ = true;
    if (button) button->SetInteractable(false);
    Close([] {
        if (AudioMgr* audio = AudioMgr::I()) audio->ResumeMusic();
        SDKADV::I().HideBanner();
        SceneMgr::OpenCircle([] { SceneMgr::LoadScene("MapScene", true, nullptr, 0); });
    });
}
