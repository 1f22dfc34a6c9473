#pragma once

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BallBase;
class ItemBall;
class TutorialsControl;
namespace engine {
class Node;
}

// A bot that plays levels through the real input path: it waits for the pile to settle, taps
// the balls of the next remaining target word in order at their positions on screen, and
// after a win presses the dialogs' own buttons: it claims any reward shown, then goes back to
// the map (or on to the next level when the dialog offers only that). On the map it plays the
// level dialog that opens by itself, or presses the start button when none does. A tutorial
// comes first: the bot touches what its current step waits for (the lifted ball, prop button
// or level spot, or the dim layer) and plays on once it has ended.
class Autoplay {
public:
    explicit Autoplay(int levels) : levels_(levels) {}

    // Called once per frame before the frame runs.
    void Step();
    // The exit code once finished: 0 after the last win, 1 when a level cannot be finished.
    std::optional<int> Result() const { return result_; }
    int Wins() const { return wins_; }

private:
    enum class Phase { WaitPile, Tapping, WaitWord, WaitNextLevel, OnMap };
    bool PileSettled();
    bool PlanNextWord();
    // The button the win dialogs offer now (a reward's claim, then the way on), or none.
    engine::Node* WinButton() const;
    // Over the challenge calendar: the claim of the reward it pays, else its close button.
    static engine::Node* CalendarButton();
    // The level (or challenge) on screen is won.
    static bool LevelWon();
    // On the map: the level dialog's play button, or the start button once the map has had
    // time to open the dialog by itself.
    engine::Node* MapButton(double now) const;
    void StepOnMap(double now);
    // One frame of each phase on the level screen.
    void StepWaitPile(const BallBase& board, double now);
    void StepTapping(double now);
    void StepWaitWord(const BallBase& board, double now);
    void StepWinDialogs(const BallBase& board, double now);
    // Closes a full-screen advert that covers the game; true while one shows.
    bool CloseAdvert(double now);
    void StartLevelPhase(double now);
    // Presses `button` once it has been on screen long enough to have settled.
    void PressWhenSettled(engine::Node* button, double now);
    void Fail(const char* why);
    // Answers the tutorial playing on the current screen; true while one plays.
    bool AnswerTutorial(double now);
    // The tutorial has just ended: the phase carries on from what its taps left on the board.
    void EndTutorial(double now);
    // Touches what the tutorial's current step waits for.
    void TouchTutorialTarget(const TutorialsControl& tutorial);
    // Taps `node` at its centre, down this frame and up the next.
    void TapNode(engine::Node* node);
    // A point on the tutorial's dim layer away from what it has lifted, or none.
    static std::optional<engine::Vec2> PointOnMask(engine::Node* mask);

    int levels_;
    int wins_ = 0;
    std::optional<int> result_;
    Phase phase_ = Phase::WaitPile;
    std::vector<engine::Handle<ItemBall>> plan_;
    size_t next_ = 0;
    bool pointerDown_ = false;
    size_t wordsLeft_ = 0;
    double phaseStart_ = 0;
    double levelStart_ = 0;
    double calmSince_ = -1;
    double noWordSince_ = -1;
    size_t lastBallCount_ = 0;
    // The win dialogs' button waiting to be pressed, since when it has been seen, and whether
    // the pointer is down on it.
    engine::Handle<engine::Node> button_;
    double buttonSeen_ = 0;
    bool buttonDown_ = false;
    // Where the press went down: the finger lifts there, also off a button that bounces.
    engine::Vec2 downAt_{};
    // A tutorial tap under way: where the pointer went down.
    std::optional<engine::Vec2> tutorialDown_;
    bool inTutorial_ = false;
};
