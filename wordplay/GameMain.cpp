/*
 * Fills in the level steps that GameBase leaves open for normal levels. Start leads to InitLevel,
 * which plays the title, and ShowLevel is called back when that ends to set up the panel, board,
 * menu and tutorial. The win is recorded in OnLastWordFound, ahead of the win sequence.
 */
#include "wordplay/GameMain.h"

#include "engine/tween/Tweens.h"
#include "foundation/SceneMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "startup/Global.h"
#include "wordplay/BallBase.h"
#include "wordplay/InfoControl.h"
#include "wordplay/MenuControl.h"
#include "wordplay/TutorialsControl.h"

void GameMain::RemapRefs(const engine::RefMap& map) {
    GameBase::RemapRefs(map);
    map.Remap(pInfoCtrl);
}

void GameMain::Start() {
    // The base class stores the title's origin here, which InitLevel needs through InitTitle, so
    // this call comes first.
    GameBase::Start();
    if (InfoControl* info = pInfoCtrl.Get()) info->HideInfo(false);
    InitLevel();
    SceneMgr::CloseCircle(nullptr);
}

void GameMain::InitLevel() {
    Global::bChallenge() = false;
    AttributionEvents::LevelStart(Global::nCurLevel());
    AnalyticsEvents::LevelStart(Global::nCurLevel(), Global::nCurLevel() == Global::nMaxLevel(),
                                Global::bFirstDay());
    Global::InitLevelData();
    // Until this is cleared, LevelWon would report the new level as won and OpenWinDialog would
    // show the previous result.
    winRecord.reset();
    InitTitle();
}

void GameMain::OnLastWordFound() {
    // OpenWinDialog finds this record and so does not save the win a second time.
    winRecord = LevelWin::Record();
}

void GameMain::ShowLevel() {
    if (InfoControl* info = pInfoCtrl.Get()) info->Init();
    if (BallBase* board = pBallCtrl.Get()) board->Init();
    if (MenuControl* menu = pMenuCtrl.Get()) menu->Init();
    if (TutorialsControl* tutorials = pTutorialsCtrl.Get()) tutorials->Play(Global::nCurLevel());
}

void GameMain::HideLevel() {
    if (InfoControl* info = pInfoCtrl.Get(); info && info->canvasGroup)
        engine::Tweens::Fade(info->canvasGroup.Get(), 0, 0.5f);
    if (MenuControl* menu = pMenuCtrl.Get()) menu->HideBtnMoney();
}

engine::Node* GameMain::GetHintLetter() {
    InfoControl* info = pInfoCtrl.Get();
    return info ? info->GetHintLetter() : nullptr;
}
