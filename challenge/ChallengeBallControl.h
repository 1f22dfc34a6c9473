#pragma once

#include <string>
#include <vector>

#include "config/LetterData.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "wordplay/BallBase.h"

class ChallengeInfoControl;

// The board of a challenge: the letters of one target word drop at a time, in the order of
// the level's (shuffled) words, each followed by up to two early letters of the words still to
// come; the next group drops when a word is found. The ball hint searches the letters of the
// word dropped last. Found words go to the challenge's counter panel.
class ChallengeBallControl : public engine::ComponentOf<ChallengeBallControl, BallBase> {
public:
    // Early letters of later words that come with each drop.
    static constexpr int kEarlyLetters = 2;

    // Letters still to drop, one list per target word in the order of the level's words. They
    // point into the level's records, which outlive the board.
    std::vector<std::vector<const LetterData*>> ltGroup;
    // The letters of the word whose group dropped last (a record may be there twice).
    std::vector<const LetterData*> ltHintData;
    engine::Handle<ChallengeInfoControl> pInfoCtrl;
    // Index in the level's words of the next word whose letters become the hint data.
    int nHintIndex = 0;

    // Clears the board, groups the level's letters by word and drops the first group.
    void Init() override;
    void ClearData() override;
    // Drops the next group, one ball every 0.2 s; nothing once every group has dropped.
    void FallBall() override;
    ItemBall* GetHintBall() override;
    void ShowWord(const std::string& s_word, const std::vector<engine::Handle<ItemBall>>& selects) override;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnDestroy() override;

private:
    // Drops still under way: a word found quickly may start the next before the last ends.
    std::vector<engine::Sequence> drops_;
};
