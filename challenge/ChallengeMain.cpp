/*
 * Carries a challenge from its start to its saved result. Start and the result dialog's continue
 * button both go through InitLevel, which readies the state for a new attempt; ShowLevel then sets
 * up the panel, the board and the menu. When the panel reports its target, the win is recorded at
 * once but shown later, so what the dialog needs is captured before the next challenge is
 * selected.
 */
#include "challenge/ChallengeMain.h"

#include "challenge/ChallengeInfoControl.h"
#include "challenge/ChallengeWinDialog.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/LevelWinEvents.h"
#include "startup/Global.h"
#include "wordplay/BallBase.h"
#include "wordplay/MenuControl.h"

void ChallengeMain::RemapRefs(const engine::RefMap& map) {
    GameBase::RemapRefs(map);
    map.Remap(pInfoCtrl);
}

void ChallengeMain::Start() {
    GameBase::Start();
    if (ChallengeInfoControl* info = pInfoCtrl.Get()) info->HideInfo(false);
    InitLevel();
    SceneMgr::CloseCircle(nullptr);
}

void ChallengeMain::InitLevel() {
    Global::bChallenge() = true;
    // The day's next challenge runs in this same object: with the flag still set, its win would be
    // dropped at the top of OpenChallengeWinDialog.
    bWon_ = false;
    AnalyticsEvents::ChallengeLevelStart(Global::nChallengeDaySelect(), Global::nChallengeDifficulty(),
                                         Global::nCurLevel(), Global::bFirstDay());
    Global::InitChallengeLeveData();
    InitTitle();
}

void ChallengeMain::ShowLevel() {
    if (ChallengeInfoControl* info = pInfoCtrl.Get()) info->Init();
    if (BallBase* board = pBallCtrl.Get()) board->Init();
    if (MenuControl* menu = pMenuCtrl.Get()) menu->Init();
}

void ChallengeMain::HideLevel() {
    if (ChallengeInfoControl* info = pInfoCtrl.Get()) info->HideInfo(true);
    if (MenuControl* menu = pMenuCtrl.Get()) menu->HideBtnMoney();
}

void ChallengeMain::OpenChallengeWinDialog() {
    if (bWon_) return;
    bWon_ = true;
    BeginWinSequence();
    // The win is saved now, with the winning word, not when its result shows: a game that
    // dies in between keeps it. The day's next challenge, if any, becomes the one to play.
    const int day = Global::nChallengeDaySelect();
    // Next returns a copy, which RecordWin below leaves alone: with status 1 stored, statusBefore
    // stays 1 while the calendar moves to 2, and the dialog lights the pip at index 1.
    const auto before = Global::ltChallengePrefs().Next(day);
    const int statusBefore = before ? before->difficulty : ChallengeData::kDayComplete;
    const LevelData* level = Global::pCurLevel();
    // A day already complete or out of range has nothing to record, yet its dialog still opens.
    if (before) {
        // The progress and its event are saved together; the event goes out right after.
        const bool saved = engine::PlayerPrefs::RunInTransaction([&] {
            Global::ltChallengePrefs().RecordWin(day);
            LevelWinEvents::StageChallenge(day, Global::nChallengeDifficulty(), Global::nCurLevel(),
                                           level ? level->nBollTipsUseCount : 0,
                                           level ? level->nFindBonusWordCount : 0, Global::bFirstDay());
        });
        if (!saved)
            engine::Log::Error("progress: the challenge won on day " + std::to_string(day + 1) +
                               " could not be saved; it is played on from memory");
        LevelWinEvents::Deliver();
    }
    // Has to follow the staging above, which reads the difficulty and level of the challenge just
    // won from Global.
    Global::SelectChallenge(day);
    TweenMgr::DelayCall(kWinDialogDelay, [statusBefore] {
        engine::Node* node = SceneMgr::AddNode(kWinDialog);
        if (!node) return;
        // The in-level menu finds it by this name.
        node->SetName("WinDialog");
        if (auto* dialog = node->GetComponent<ChallengeWinDialog>()) dialog->Show(statusBefore);
    }).SetTarget(this);
}
