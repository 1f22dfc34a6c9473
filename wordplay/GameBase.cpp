/*
 * Runs what level screens have in common and leaves InitLevel, ShowLevel and HideLevel to
 * subclasses. At the start, InitTitle plays the title animation, whose completion calls ShowLevel.
 * At the end, OpenWinDialog makes sure winRecord is filled, waits, shows the piggy bank's dialog
 * and chains the win dialog to its closing. Other code reaches the running controller through
 * Global::pMain(), which Awake sets and OnDestroy clears.
 */
#include "wordplay/GameBase.h"

#include "economy/EndPigBankDialog.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "wordplay/BallBase.h"
#include "wordplay/MenuControl.h"
#include "wordplay/TutorialsControl.h"
#include "wordplay/WinDialog.h"

void GameBase::RemapRefs(const engine::RefMap& map) {
    map.Remap(pBallCtrl);
    map.Remap(pMenuCtrl);
    map.Remap(pTutorialsCtrl);
    map.Remap(textTitle);
    map.Remap(imgBackground);
    map.Remap(imgMaskBG);
}

void GameBase::Awake() {
    Global::pMain() = engine::Handle<GameBase>(std::static_pointer_cast<GameBase>(shared_from_this()));
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayMusic("music_002");
    if (engine::RawImage* mask = imgMaskBG.Get()) {
        // The mask's own opacity is read before it is made transparent, because ShowMaskBG later
        // fades back to this value.
        fMaskBGAlpha = mask->color.a;
        mask->color.a = 0;
    }
    // The handler is registered before the event goes out, so this screen receives its own call.
    // Theme 0 keeps the background it already has.
    DispatcherMgr::On("ChooseTheme", this, &GameBase::ChangeBackground);
    if (Global::pProp().themeID != 0) DispatcherMgr::Emit("ChooseTheme");
}

void GameBase::Start() {
    if (Global::pConfigurer().nBannerCondition <= Global::nMaxLevel()) SDKADV::I().ShowBanner();
    // InitTitle returns the title to this position, so it has to be stored before the first title
    // is played.
    if (engine::Text* title = textTitle.Get()) vTextTitleOrigin = title->GetNode()->LocalPosition().XY();
    if (MenuControl* menu = pMenuCtrl.Get()) menu->MenuBtnHide(true, false);
}

void GameBase::OnDestroy() {
    // Clears the global only while it still points here; a newer controller may already have
    // registered itself.
    if (Global::pMain().Get() == this) Global::pMain().Reset();
}

void GameBase::ChangeBackground() {
    engine::RawImage* background = imgBackground.Get();
    if (!background) return;
    // File names count from 1: themeID 2 loads "Background/Theme3". If the sprite can't be loaded,
    // the old background stays.
    auto sprite = LoadMgr::LoadSprite("Background/Theme" + std::to_string(Global::pProp().themeID + 1));
    if (sprite) background->texture = sprite->texture;
}

void GameBase::InitTitle() {
    engine::Text* title = textTitle.Get();
    // With no label or level data there is no animation to wait for, so the level is shown
    // directly instead of never.
    if (!title || !Global::pCurLevel()) {
        ShowLevel();
        return;
    }
    engine::Node* node = title->GetNode();
    title->SetText(Global::pCurLevel()->title);
    node->SetActive(true);
    // The previous title ended above its place, so each run starts again from the stored origin.
    node->SetLocalPosition({vTextTitleOrigin.x, vTextTitleOrigin.y, node->LocalPosition().z});
    // Drops in from 200 above, rests a second, rises and fades out; then the level shows.
    auto sequence = TweenMgr::FadeInMoveBy(node, {0, 200, 0}, 0.5f, true);
    sequence.AppendInterval(1);
    TweenMgr::FadeOutMoveBy(node, {0, 200, 0}, 0.5f, false, sequence);
    engine::Handle<GameBase> self(std::static_pointer_cast<GameBase>(shared_from_this()));
    engine::Handle<engine::Node> titleNode(node);
    sequence.OnComplete([self, titleNode] {
        if (engine::Node* n = titleNode.Get()) n->SetActive(false);
        if (GameBase* game = self.Get()) game->ShowLevel();
    });
}

void GameBase::BeginWinSequence() {
    if (MenuControl* menu = pMenuCtrl.Get()) menu->MenuBtnHide(false, true);
    engine::Tweens::KillById("CheckOpenTurntable");
}

void GameBase::OpenWinDialog() {
    BeginWinSequence();
    // The win was saved with the last word (the piggy bank's share included); a controller told
    // of none saves it now.
    if (!winRecord) winRecord = LevelWin::Record();
    nWinPigGold = winRecord->share;
    // Two seconds later the piggy bank's end-of-level dialog shows the share, and the win
    // dialog opens after it closes.
    const LevelWin::Result win = *winRecord;
    // The result is captured by value, so the delayed step does not depend on winRecord, which
    // GameMain::InitLevel resets.
    TweenMgr::DelayCall(2, [win] {
        EndPigBankDialog* pig = Global::CreateEndPigBankDialog(win.share, win.bankBefore, win.bankAfter);
        if (pig)
            pig->func_callback_close = OpenResultDialog;
        else
            OpenResultDialog();
    }).SetTarget(this);
}

void GameBase::OpenResultDialog() {
    engine::Node* node = SceneMgr::AddNode("Prefab/WinDialog");
    if (!node) return;
    // The in-level menu finds it by this name.
    node->SetName("WinDialog");
    if (auto* dialog = node->GetComponent<WinDialog>()) dialog->Show();
}

void GameBase::ShowMaskBG() {
    if (engine::RawImage* mask = imgMaskBG.Get()) TweenMgr::FadeGraphic(mask, fMaskBGAlpha, 0.3f);
}

void GameBase::HideMaskBG() {
    if (engine::RawImage* mask = imgMaskBG.Get()) TweenMgr::FadeGraphic(mask, 0, 0.3f);
}
