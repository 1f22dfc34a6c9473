/*
 * Fills in what the shared board leaves open: hints are chosen from the words still to find, and
 * found words pass on to pInfoCtrl.
 */
#include "wordplay/BallControl.h"

#include "startup/Global.h"
#include "wordplay/InfoControl.h"

void BallControl::RemapRefs(const engine::RefMap& map) {
    BallBase::RemapRefs(map);
    map.Remap(pInfoCtrl);
}

ItemBall* BallControl::GetHintBall() {
    const LevelData* level = Global::pCurLevel();
    if (!level) return nullptr;
    for (const std::string& word : ltResidueWords) {
        const std::vector<LetterData>* letters = level->details.Find(word);
        if (!letters) continue;
        // Letters are told apart by address, not by character, so the two Ls of BALL can each mark
        // a ball.
        for (const LetterData& ld : *letters) {
            for (auto& handle : ltItem) {
                ItemBall* ball = handle.Get();
                if (!ball) continue;
                // This very letter is marked already: on to the next one.
                if (ball->pLetter == &ld) break;
                if (ball->IsHinted()) continue;
                if (ball->Letter() == ld.cr) {
                    // Points into the level's own data; the check above reads pLetter, not this
                    // field.
                    ball->pLetterTmp = &ld;
                    return ball;
                }
            }
        }
    }
    return nullptr;
}

void BallControl::ShowWord(const std::string& s_word, const std::vector<engine::Handle<ItemBall>>& selects) {
    if (InfoControl* info = pInfoCtrl.Get()) info->ShowWord(s_word, selects);
}
