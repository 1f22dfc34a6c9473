/*
 * Feeds letters to the board one word group at a time and picks the ball to hint. Init splits the
 * current level's letters into groups, and each FallBall takes the front group, rebuilds the hint
 * list that GetHintBall searches, and queues a timed sequence that adds the balls. Running
 * sequences are kept in drops_ so that clearing or destroying the board can stop them.
 */
#include "challenge/ChallengeBallControl.h"

#include <algorithm>

#include "challenge/ChallengeInfoControl.h"
#include "engine/tween/Tweens.h"
#include "foundation/SceneMgr.h"
#include "startup/Global.h"

void ChallengeBallControl::RemapRefs(const engine::RefMap& map) {
    BallBase::RemapRefs(map);
    map.Remap(pInfoCtrl);
}

void ChallengeBallControl::OnDestroy() {
    for (auto& drop : drops_) drop.Kill();
    drops_.clear();
    BallBase::OnDestroy();
}

void ChallengeBallControl::ClearData() {
    // A pending sequence would otherwise go on adding balls to the board after it was cleared.
    for (auto& drop : drops_) drop.Kill();
    drops_.clear();
    BallBase::ClearData();
}

void ChallengeBallControl::Init() {
    ClearData();
    ltGroup.clear();
    ltHintData.clear();
    nHintIndex = 0;
    if (const LevelData* level = Global::pCurLevel()) {
        for (const std::string& word : level->words) {
            // A word without letter records still gets an empty group, which keeps ltGroup in step
            // with the level's words and nHintIndex.
            auto& group = ltGroup.emplace_back();
            if (const std::vector<LetterData>* letters = level->details.Find(word))
                for (const LetterData& letter : *letters) group.push_back(&letter);
        }
    }
    FallBall();
}

void ChallengeBallControl::FallBall() {
    const LevelData* level = Global::pCurLevel();
    if (!level || ltGroup.empty()) return;
    const int locx = static_cast<int>(SceneMgr::width() * 0.4f);
    std::vector<const LetterData*> drop = std::move(ltGroup.front());
    ltGroup.erase(ltGroup.begin());
    ltHintData.clear();
    if (nHintIndex >= 0 && nHintIndex < static_cast<int>(level->words.size()))
        if (const auto* letters = level->details.Find(level->words[static_cast<size_t>(nHintIndex)]))
            for (const LetterData& letter : *letters) ltHintData.push_back(&letter);
    // The hint list starts with the word's full records, because an earlier drop may already have
    // taken some letters out of its group.
    ++nHintIndex;
    ltHintData.insert(ltHintData.end(), drop.begin(), drop.end());

    // Early letters of the words to come: from each one's end, every second one back.
    int budget = kEarlyLetters;
    for (auto& later : ltGroup) {
        // The budget is shared by all later words: a five-letter group gives indices 4 and 2,
        // while a two-letter group gives index 1 and leaves one for the next word. Taken slots are
        // nulled first so the indices hold during the walk.
        for (int i = static_cast<int>(later.size()) - 1; i >= 0 && budget > 0; i -= 2, --budget) {
            drop.push_back(later[static_cast<size_t>(i)]);
            later[static_cast<size_t>(i)] = nullptr;
        }
        std::erase(later, nullptr);
        if (budget == 0) break;
    }

    std::erase_if(drops_, [](const engine::Sequence& s) { return !s.IsActive(); });
    // The callbacks run later, so they reach the board through a handle and do nothing once it is
    // gone.
    engine::Handle<BallBase> self(this);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    for (const LetterData* record : drop) {
        sequence.AppendInterval(kSpawnInterval).AppendCallback([self, record, locx] {
            if (BallBase* board = self.Get()) board->AddBallOne(record->cr, record->size, locx, false);
        });
    }
    sequence.SetTarget(this);
    drops_.push_back(sequence);
}

ItemBall* ChallengeBallControl::GetHintBall() {
    for (const LetterData* record : ltHintData) {
        for (auto& handle : ltItem) {
            ItemBall* ball = handle.Get();
            if (!ball) continue;
            // This very letter is marked already: on to the next one.
            if (ball->pLetter == record) break;
            if (ball->IsHinted()) continue;
            // Balls match by letter, not by record, so one dropped for another word can serve.
            if (ball->Letter() == record->cr) {
                ball->pLetterTmp = record;
                return ball;
            }
        }
    }
    return nullptr;
}

void ChallengeBallControl::ShowWord(const std::string& s_word,
                                    const std::vector<engine::Handle<ItemBall>>& selects) {
    if (ChallengeInfoControl* info = pInfoCtrl.Get()) info->ShowWord(s_word, selects);
}
