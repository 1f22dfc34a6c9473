#include "economy/MainMenuDialog.h"

#include "economy/ThemeSelectDialog.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMgr.h"
#include "foundation/LargeLetters.h"
#include "foundation/SceneMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

namespace {

// The level's result dialog is found by its object's name: it lives in the level above this
// library.
constexpr std::string_view kWinDialogName = "WinDialog";

DialogBase* OpenWinDialog() {
    engine::Node* root = SceneMgr::tfMainRoot().Get();
    if (!root) return nullptr;
    for (auto& child : root->Children())
        if (child->Name() == kWinDialogName && child->ActiveSelf())
            if (auto* dialog = child->GetComponent<DialogBase>()) return dialog;
    return nullptr;
}

}  // namespace

void MainMenuDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(tfMusic);
    map.Remap(tfSound);
    map.Remap(tfLargeLetters);
}

void MainMenuDialog::Show(bool b_go, std::function<void()> callback) {
    bGo_ = b_go;
    if (!b_go) {
        if (engine::Node* root = tfRoot.Get()) {
            if (engine::Node* buttons = root->Find("ButtonLayer")) buttons->SetActive(false);
            root->SetSize({root->Size().x, kMapHeight});
        }
    }
    SetMusic();
    SetSound();
    SetLargeLetters();
    // A menu closed while it pops in must not stop the level after it has gone.
    engine::Handle<MainMenuDialog> self(this);
    Open([self, callback = std::move(callback)] {
        MainMenuDialog* menu = self.Get();
        if (menu && !menu->bClosing_ && callback) callback();
    });
}

void MainMenuDialog::ShowSwitch(engine::Node* tf, bool on) {
    if (!tf) return;
    if (engine::Node* n = tf->Find("ImageOn")) n->SetActive(on);
    if (engine::Node* n = tf->Find("ImageOff")) n->SetActive(!on);
    if (engine::Node* n = tf->Find("ImageBG/Image")) n->SetActive(!on);
}

void MainMenuDialog::SetMusic() {
    AudioMgr* audio = AudioMgr::I();
    ShowSwitch(tfMusic.Get(), audio ? audio->IsMusicOn() : true);
}

void MainMenuDialog::SetSound() {
    AudioMgr* audio = AudioMgr::I();
    ShowSwitch(tfSound.Get(), audio ? audio->IsSoundOn() : true);
}

void MainMenuDialog::SetLargeLetters() {
    ShowSwitch(tfLargeLetters.Get(), LargeLetters::IsOn());
}

void MainMenuDialog::ClickLargeLetters(MButton*) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("button");
    LargeLetters::Set(!LargeLetters::IsOn());
    SetLargeLetters();
}

void MainMenuDialog::ClickMusic(MButton*) {
    if (AudioMgr* audio = AudioMgr::I()) {
        audio->PlaySound("button");
        audio->SetMusicOn(!audio->IsMusicOn());
    }
    SetMusic();
}

void MainMenuDialog::ClickSound(MButton*) {
    if (AudioMgr* audio = AudioMgr::I()) {
        audio->PlaySound("button");
        audio->SetSoundOn(!audio->IsSoundOn());
    }
    SetSound();
}

void MainMenuDialog::CloseMenu(MButton* button) {
    if (button) button->SetInteractable(false);
    Close(nullptr);
}

void MainMenuDialog::ResumeTweens() {
    engine::Tweens::PlayAll();
}

void MainMenuDialog::ClickClose(MButton* button) {
    if (bClosing_) return;
    bClosing_ = true;
    CloseMenu(button);
    if (bGo_) ResumeTweens();
}

void MainMenuDialog::ClickTheme(MButton* button) {
    if (bClosing_) return;
    bClosing_ = true;
    SDKADV::I().HideBanner();
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("button");
    engine::Node* picker = SceneMgr::AddNode(ThemeSelectDialog::kTemplate);
    // The menu closes under the picker, not over it: it moves into the picker's layer (a
    // level opens the menu in the top layer), just below the picker.
    if (picker && picker->Parent()) {
        if (GetNode()->Parent() != picker->Parent()) GetNode()->SetParent(picker->Parent(), false);
        picker->SetAsLastSibling();
    }
    // The tweens stay paused: the picker resumes them when it closes.
    CloseMenu(button);
}

void MainMenuDialog::ClickHome(MButton* button) {
    if (bClosing_) return;
    bClosing_ = true;
    CloseMenu(button);
    ResumeTweens();
    // The result dialog paused the music; the map starts its own once it is back.
    if (DialogBase* win = OpenWinDialog()) {
        if (AudioMgr* audio = AudioMgr::I()) audio->ResumeMusic();
        win->Close(nullptr);
    }
    Global::ShowInterstitial();
    if (Global::bChallenge()) {
        AnalyticsEvents::ChallengeLevelQuit(Global::nChallengeDaySelect(), Global::nChallengeDifficulty(),
                                            Global::nCurLevel(), Global::bFirstDay());
    } else {
        AttributionEvents::LevelCompleteBack(Global::nCurLevel());
        AnalyticsEvents::LevelQuit(Global::nCurLevel(), Global::bFirstDay());
    }
    SDKADV::I().HideBanner();
    SceneMgr::OpenCircle([] { SceneMgr::LoadScene("MapScene", true, nullptr, 0); });
}
