#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "wordplay/InfoBase.h"

class ChallengeMain;

// The panel of a challenge: instead of word rows, a counter of the balls removed so far
// against the number the difficulty asks for. Each found word's balls fly into the counter;
// the challenge is won the moment the counter reaches its target.
class ChallengeInfoControl : public engine::ComponentOf<ChallengeInfoControl, InfoBase> {
public:
    // A found word's balls take this long to fly into the counter.
    static constexpr float kFlightTime = 0.6f;
    // The praise follows the found word after this long.
    static constexpr float kPraiseDelay = 0.9f;

    // The screen's controller (set in the layout): told when the target is reached.
    engine::Handle<ChallengeMain> pMainCtrl;
    // Balls to remove at difficulty 0, 1 and 2.
    std::array<int, 3> ltDifficulty{4, 9, 12};

    int nBallDestroyCount() const { return nBallDestroyCount_; }
    int nBallMaxCount() const { return nBallMaxCount_; }

    void Init() override;
    // Counts the word's balls, flies them into the counter, praises the word, then drops the
    // next group or, with the target reached, clears the board and starts the win.
    void ShowWord(const std::string& s_word, const std::vector<engine::Handle<ItemBall>>& selects) override;
    // "{removed}/{target}" on the counter.
    void UpdateBallDestroyCount();

    void RemapRefs(const engine::RefMap& map) override;

private:
    int nBallDestroyCount_ = 0;
    int nBallMaxCount_ = 0;
};
