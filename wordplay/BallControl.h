#pragma once

#include "engine/core/Handle.h"
#include "wordplay/BallBase.h"

class InfoControl;

// The board of a normal level: every ball drops in one spawn sequence and found words go to
// the level's word panel.
class BallControl : public engine::ComponentOf<BallControl, BallBase> {
public:
    engine::Handle<InfoControl> pInfoCtrl;

    // For each remaining word and each of its letters in order: the first unmarked ball
    // showing that letter, unless a ball is already bound to that very letter.
    ItemBall* GetHintBall() override;
    void ShowWord(const std::string& s_word, const std::vector<engine::Handle<ItemBall>>& selects) override;

    void RemapRefs(const engine::RefMap& map) override;
};
