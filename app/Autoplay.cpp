#include "app/Autoplay.h"

#include <algorithm>
#include <string>

#include "app/BoardSpelling.h"
#include "challenge/ChallengeWinDialog.h"
#include "challenge/DailyChallengeDialog.h"
#include "economy/GiftDialog.h"
#include "economy/RewardDialog.h"
#include "economy/SignInDialog.h"
#include "economy/TurntableDialog.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "foundation/MsgPicBoxDialog.h"
#include "foundation/SceneMgr.h"
#include "map/LvDialog.h"
#include "platform/SandboxAdNetwork.h"
#include "startup/Global.h"
#include "widgets/MButton.h"
#include "wordplay/BallBase.h"
#include "wordplay/GameBase.h"
#include "wordplay/ItemBall.h"
#include "wordplay/TutorialsControl.h"
#include "wordplay/WinDialog.h"

namespace {

// A level that takes longer than this has gone wrong.
constexpr double kLevelTimeLimit = 180;
// The pile counts as settled after this long with every ball slow.
constexpr double kCalmTime = 0.3;
constexpr float kCalmSpeed = 0.3f;  // world units per second
// How long a settled pile that spells no word is watched for more balls.
constexpr double kNoWordPatience = 3;
// From the last word to the next level: the piggy bank, the bars, any rewards, the next title.
constexpr double kWinDialogsLimit = 60;
// How long a dialog's button is left to settle before it is pressed.
constexpr double kButtonSettleTime = 1.0;
// From the map's arrival to the next level.
constexpr double kMapLimit = 60;
// The map uncovers, moves its arrow and opens the next level's dialog by itself when nothing
// else needs attention; only after this long does the bot press the start button instead.
constexpr double kMapSettleTime = 3.0;
constexpr const char* kMapScreen = "MapScene(Clone)";

BallBase* Board() {
    GameBase* game = Global::pMain().Get();
    return game ? game->pBallCtrl.Get() : nullptr;
}

}  // namespace

void Autoplay::Fail(const char* why) {
    engine::Log::Error(std::string("autoplay: level ") + std::to_string(Global::nCurLevel() + 1) + " " + why);
    result_ = 1;
}

bool Autoplay::PileSettled() {
    BallBase* board = Board();
    if (!board || board->BallCount() == 0) return false;
    double now = engine::Time::GameTime();
    bool calm = board->BallCount() == lastBallCount_ && board->FastestBallSpeed() <= kCalmSpeed;
    lastBallCount_ = board->BallCount();
    if (!calm) {
        calmSince_ = -1;
        return false;
    }
    if (calmSince_ < 0) calmSince_ = now;
    return now - calmSince_ >= kCalmTime;
}

bool Autoplay::PlanNextWord() {
    BallBase* board = Board();
    if (!board) return false;
    const BoardDescription description = board->Describe();
    std::vector<const BoardDescription::Ball*> balls;
    for (const BoardDescription::Ball& ball : description.balls) balls.push_back(&ball);
    // The first remaining word that the balls on the board can spell, ball by ball.
    for (const std::string& word : description.words) {
        const std::vector<const BoardDescription::Ball*> chosen = BoardSpelling::Of(word, balls);
        if (!chosen.empty()) {
            plan_.clear();
            for (const BoardDescription::Ball* b : chosen) plan_.emplace_back(b->ball);
            next_ = 0;
            return true;
        }
    }
    return false;
}

bool Autoplay::LevelWon() {
    GameBase* game = Global::pMain().Get();
    return game && game->LevelWon();
}

void Autoplay::StartLevelPhase(double now) {
    button_.Reset();
    levelStart_ = now;
    lastBallCount_ = 0;
    calmSince_ = -1;
    phase_ = Phase::WaitPile;
}

void Autoplay::StepOnMap(double now) {
    if (BallBase* board = Board(); board && board->WordsLeft() > 0 && !buttonDown_) {
        StartLevelPhase(now);
        return;
    }
    if (now - phaseStart_ > kMapLimit) {
        Fail("won, but the map never led to the next level");
        return;
    }
    PressWhenSettled(MapButton(now), now);
}

engine::Node* Autoplay::MapButton(double now) const {
    engine::Node* main = SceneMgr::tfMainRoot().Get();
    if (!main || SceneMgr::sCurSceneName() != kMapScreen) return nullptr;
    for (auto& child : main->Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* dialog = child->GetComponent<LvDialog>(); dialog && !dialog->IsClosing()) {
            engine::Node* play = child->Find("Root/BtnPlay");
            return play && play->ActiveInHierarchy() ? play : nullptr;
        }
        // The challenge calendar its tutorial opened: the bot claims the milestone it pays and
        // closes it (the bot plays levels).
        if (child->GetComponent<DailyChallengeDialog>()) return CalendarButton();
        // The day's sign-in: today's box, then its reward taken plainly.
        if (auto* signIn = child->GetComponent<SignInDialog>()) {
            engine::Node* today = signIn->tra.Get();
            auto* box = today ? today->GetComponent<MButton>() : nullptr;
            return box && box->interactable() ? today : nullptr;
        }
        if (auto* reward = child->GetComponent<RewardDialog>()) {
            for (MButton* claim : {reward->btnReceive.Get(), reward->btnReceiveUnderline.Get()})
                if (claim && claim->interactable() && claim->GetNode()->ActiveInHierarchy())
                    return claim->GetNode();
            return nullptr;
        }
        // The wheel its tutorial opens, and the gift offer that opens by itself, are declined.
        if (auto* wheel = child->GetComponent<TurntableDialog>()) {
            engine::Node* close = wheel->closeBtn.Get();
            return close && close->ActiveInHierarchy() ? close : nullptr;
        }
        if (auto* gift = child->GetComponent<GiftDialog>()) {
            engine::Node* close = gift->tfRoot ? gift->tfRoot->Find("BtnClose") : nullptr;
            return close && close->ActiveInHierarchy() ? close : nullptr;
        }
    }
    if (now - phaseStart_ < kMapSettleTime) return nullptr;
    engine::Node* screen = SceneMgr::pParam().objCurScene.Get();
    engine::Node* start = screen ? screen->Find("BtnStart") : nullptr;
    return start && start->ActiveInHierarchy() ? start : nullptr;
}

engine::Node* Autoplay::CalendarButton() {
    engine::Node* main = SceneMgr::tfMainRoot().Get();
    engine::Node* close = nullptr;
    for (auto& child : main->Children()) {
        if (child->IsDestroyed()) continue;
        if (child->GetComponent<DailyChallengeDialog>()) close = child->Find("Root/BtnClose");
        if (auto* reward = child->GetComponent<RewardDialog>()) {
            for (MButton* claim : {reward->btnReceive.Get(), reward->btnReceiveUnderline.Get()})
                if (claim && claim->interactable() && claim->GetNode()->ActiveInHierarchy())
                    return claim->GetNode();
            return nullptr;
        }
    }
    return close && close->ActiveInHierarchy() ? close : nullptr;
}

void Autoplay::Step() {
    if (result_) return;
    double now = engine::Time::GameTime();
    if (phase_ == Phase::WaitNextLevel && SceneMgr::sCurSceneName() == kMapScreen) {
        engine::Log::Info("autoplay: back on the map");
        phase_ = Phase::OnMap;
        phaseStart_ = now;
        button_.Reset();
    }
    BallBase* board = Board();
    if (!board && phase_ != Phase::OnMap) {
        if (levelStart_ == 0) levelStart_ = now;
        if (now - levelStart_ > 30) Fail("never came up");
        return;
    }
    if (CloseAdvert(now) || AnswerTutorial(now)) return;
    if (phase_ == Phase::OnMap) {
        StepOnMap(now);
        return;
    }
    if (phase_ != Phase::WaitNextLevel && now - levelStart_ > kLevelTimeLimit) {
        Fail("was not finished in time");
        return;
    }
    if (phase_ != Phase::WaitNextLevel && LevelWon()) {
        // Counted as soon as the win is saved: the last word of a level, or the ball that
        // reached a challenge's target.
        ++wins_;
        if (Global::bChallenge()) {
            // The day's saved progress: the challenges it has won now.
            const int day = Global::nChallengeDaySelect();
            const auto& status = Global::ltChallengePrefs().status;
            const int won =
                day >= 0 && day < static_cast<int>(status.size()) ? status[static_cast<size_t>(day)] : 0;
            engine::Log::Info("autoplay: won challenge " + std::to_string(won) + " of day " +
                              std::to_string(day + 1));
        } else
            engine::Log::Info("autoplay: won level " + std::to_string(Global::nCurLevel() + 1));
        if (pointerDown_) engine::EventSystem::Instance().CancelPointer();
        pointerDown_ = false;
        if (wins_ >= levels_) {
            result_ = 0;
            return;
        }
        phase_ = Phase::WaitNextLevel;
        phaseStart_ = now;
        return;
    }
    switch (phase_) {
        case Phase::OnMap:
            return;
        case Phase::WaitPile:
            return StepWaitPile(*board, now);
        case Phase::Tapping:
            return StepTapping(now);
        case Phase::WaitWord:
            return StepWaitWord(*board, now);
        case Phase::WaitNextLevel:
            return StepWinDialogs(*board, now);
    }
}

bool Autoplay::CloseAdvert(double now) {
    SandboxAdNetwork& ads = SandboxAdNetwork::Instance();
    if (!ads.IsShowing()) return false;
    // A full-screen advert covers the game: close it once its close button is up. Its time
    // counts against neither the level nor the win dialogs.
    engine::Node* layer = ads.ShowingLayer();
    engine::Node* close = layer ? layer->Find("BtnClose") : nullptr;
    PressWhenSettled(close && close->ActiveInHierarchy() ? close : nullptr, now);
    levelStart_ = now;
    phaseStart_ = now;
    return true;
}

void Autoplay::StepWaitPile(const BallBase& board, double now) {
    if (!PileSettled()) return;
    if (board.HasSelection()) return;  // a selection is still being cleared
    if (!PlanNextWord()) {
        // A challenge drops the next word's balls a moment after a word is found: a calm pile
        // without a word waits for them a while.
        if (noWordSince_ < 0) noWordSince_ = now;
        if (now - noWordSince_ > kNoWordPatience) Fail("has no word its balls can spell");
        return;
    }
    noWordSince_ = -1;
    wordsLeft_ = board.WordsLeft();
    phase_ = Phase::Tapping;
}

void Autoplay::StepTapping(double now) {
    ItemBall* ball = next_ < plan_.size() ? plan_[next_].Get() : nullptr;
    if (!ball) {
        phase_ = Phase::WaitWord;
        phaseStart_ = now;
        return;
    }
    auto& events = engine::EventSystem::Instance();
    engine::Vec2 at = ball->GetNode()->WorldPosition().XY();
    if (!pointerDown_) {
        events.PointerDown(at);
        pointerDown_ = true;
    } else {
        events.PointerUp(at);
        pointerDown_ = false;
        ++next_;
    }
}

void Autoplay::StepWaitWord(const BallBase& board, double now) {
    // The word was taken, or the taps missed and the selection will clear: look again.
    if (board.WordsLeft() < wordsLeft_ || now - phaseStart_ > 1.0) {
        calmSince_ = -1;
        phase_ = Phase::WaitPile;
    }
}

void Autoplay::StepWinDialogs(const BallBase& board, double now) {
    // The piggy bank counts up and closes by itself; the reward dialogs and the win dialog
    // wait for their buttons. The next level is on once its board has words.
    if (!WinButton() && !buttonDown_ && !LevelWon() && board.WordsLeft() > 0) {
        StartLevelPhase(now);
        return;
    }
    if (now - phaseStart_ > kWinDialogsLimit) {
        Fail("won, but its dialogs never led to the next level");
        return;
    }
    PressWhenSettled(WinButton(), now);
}

engine::Node* Autoplay::WinButton() const {
    engine::Node* main = SceneMgr::tfMainRoot().Get();
    if (!main) return nullptr;
    auto usable = [](MButton* button) -> engine::Node* {
        if (!button || !button->interactable()) return nullptr;
        engine::Node* node = button->GetNode();
        return node->ActiveInHierarchy() ? node : nullptr;
    };
    // A reward sits above the win dialog: take it plainly first.
    for (auto& child : main->Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* reward = child->GetComponent<RewardDialog>()) {
            if (engine::Node* claim = usable(reward->btnReceive.Get())) return claim;
            if (engine::Node* claim = usable(reward->btnReceiveUnderline.Get())) return claim;
            return nullptr;
        }
    }
    // The unlock prompt of the daily challenge: play it now.
    for (auto& child : main->Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* prompt = child->GetComponent<MsgPicBoxDialog>()) {
            engine::Node* sure = prompt->tfBtnSure.Get();
            return sure ? usable(sure->GetComponent<MButton>()) : nullptr;
        }
    }
    engine::Node* win = main->Find("WinDialog");
    if (auto* challenge = win && !win->IsDestroyed() ? win->GetComponent<ChallengeWinDialog>() : nullptr) {
        // The day's next challenge while there is one, else back to the map.
        for (engine::Node* button : {challenge->tfBtnNextLevel.Get(), challenge->tfBtnReward.Get()})
            if (engine::Node* node = button ? usable(button->GetComponent<MButton>()) : nullptr) return node;
        return nullptr;
    }
    auto* dialog = win && !win->IsDestroyed() ? win->GetComponent<WinDialog>() : nullptr;
    engine::Node* next = dialog ? dialog->tfBtnNextLevel.Get() : nullptr;
    engine::Node* onward = next ? usable(next->GetComponent<MButton>()) : nullptr;
    // The next-level button shows once the bars have handed out their rewards; from then on
    // the way back to the map is taken, if the dialog offers it.
    if (!onward) return nullptr;
    engine::Node* map = dialog->tfBtnReward.Get();
    engine::Node* back = map ? usable(map->GetComponent<MButton>()) : nullptr;
    return back ? back : onward;
}

std::optional<engine::Vec2> Autoplay::PointOnMask(engine::Node* mask) {
    auto& events = engine::EventSystem::Instance();
    const engine::Rect r = mask->LocalRect();
    // The middle, then points towards the corners: one of them lies off what is lifted.
    for (engine::Vec2 f :
         {engine::Vec2{0.5f, 0.5f}, {0.5f, 0.85f}, {0.15f, 0.85f}, {0.85f, 0.15f}, {0.15f, 0.15f}}) {
        const engine::Vec2 at = mask->TransformPoint({r.x + f.x * r.width, r.y + f.y * r.height});
        engine::Graphic* hit = events.Raycast(at);
        if (hit && hit->GetNode() == mask) return at;
    }
    return std::nullopt;
}

void Autoplay::TapNode(engine::Node* node) {
    auto& events = engine::EventSystem::Instance();
    const engine::Vec2 at = node->TransformPoint(node->LocalRect().Center());
    events.PointerDown(at);
    tutorialDown_ = at;
}

bool Autoplay::AnswerTutorial(double now) {
    if (tutorialDown_) {
        engine::EventSystem::Instance().PointerUp(*tutorialDown_);
        tutorialDown_.reset();
        return true;
    }
    engine::Node* screen = SceneMgr::pParam().objCurScene.Get();
    engine::Node* layer = screen ? screen->Find("TutorialsObject") : nullptr;
    TutorialsControl* tutorial = layer ? layer->GetComponent<TutorialsControl>() : nullptr;
    if (!tutorial || !tutorial->IsPlay()) {
        if (inTutorial_) EndTutorial(now);
        return false;
    }
    if (!inTutorial_) {
        inTutorial_ = true;
        // A press of the bot's own under way is dropped: the tutorial decides what is touched.
        if (pointerDown_ || buttonDown_) engine::EventSystem::Instance().CancelPointer();
        pointerDown_ = false;
        buttonDown_ = false;
        button_.Reset();
    }
    TouchTutorialTarget(*tutorial);
    return true;
}

void Autoplay::EndTutorial(double now) {
    // Look at the board afresh: the tutorial may have moved or marked balls.
    inTutorial_ = false;
    calmSince_ = -1;
    levelStart_ = now;
    phaseStart_ = now;
    // Its taps may have spelled a word, even the last one: see what is left first.
    if (phase_ == Phase::WaitPile || phase_ == Phase::Tapping || phase_ == Phase::WaitWord) {
        BallBase* board = Board();
        wordsLeft_ = board ? board->WordsLeft() : 0;
        phase_ = Phase::WaitWord;
    }
}

void Autoplay::TouchTutorialTarget(const TutorialsControl& tutorial) {
    engine::Node* target = tutorial.WaitingTarget();
    const std::string prefix = "TouchLetterBall_";
    if (target && target->ActiveInHierarchy()) {
        engine::Log::Info("autoplay: tutorial step " + std::to_string(tutorial.nCurStep) + " touches " +
                          target->Path());
        if (target == (tutorial.btnMask ? tutorial.btnMask->GetNode() : nullptr)) {
            if (auto at = PointOnMask(target)) {
                engine::EventSystem::Instance().PointerDown(*at);
                tutorialDown_ = at;
            }
        } else {
            TapNode(target);
        }
    } else if (tutorial.sCondition.rfind(prefix, 0) == 0 && tutorial.func_callback_conditon) {
        if (BallBase* board = Board())
            if (ItemBall* ball = board->FindBallBy(tutorial.sCondition.substr(prefix.size())))
                TapNode(ball->GetNode());
    }
}

void Autoplay::PressWhenSettled(engine::Node* button, double now) {
    auto& events = engine::EventSystem::Instance();
    if (buttonDown_) {
        events.PointerUp(downAt_);
        buttonDown_ = false;
        button_.Reset();
        return;
    }
    if (!button) {
        button_.Reset();
        return;
    }
    if (button_.Get() != button) {
        button_ = button;
        buttonSeen_ = now;
        return;
    }
    // Dialogs pop in: a press before they have settled could miss.
    if (now - buttonSeen_ < kButtonSettleTime) return;
    downAt_ = button->TransformPoint(button->LocalRect().Center());
    events.PointerDown(downAt_);
    buttonDown_ = true;
}
