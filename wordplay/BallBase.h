#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "wordplay/BoardDescription.h"
#include "wordplay/ItemBall.h"
#include "wordplay/LetterGroupControl.h"

// The board of a level, shared by normal levels and the daily challenge: it drops the level's
// letter balls into the field, lets the player spell by tapping balls one after another,
// checks the spelling against the remaining target words after every tap, and hands a found
// word with its balls to the word panel. It also picks the ball a ball hint points at.
class BallBase : public engine::Component {
public:
    // The bonus word flying to its counter reads as well as the letters on the balls.
    static constexpr int kBonusFlightFontSize = 44;
    static constexpr float kBonusFlightWidth = 420;
    // A ball waits this long in tap order after its predecessor before it drops.
    static constexpr float kSpawnInterval = 0.2f;
    // A missed selection, and a found word, stay on the board this long.
    static constexpr float kSelectionHold = 0.3f;
    // A miss clears the selection from this many balls on.
    static constexpr int kMaxMissBalls = 4;
    // The first fifteen levels show the purple selected look, later ones the green one.
    static constexpr int kPurpleLevels = 15;

    // The inactive ball every ball is copied from; its child "Text" is also the template of
    // the flying bonus-word label.
    engine::Handle<ItemBall> pCellBall;
    // The balls on the board in creation order.
    std::vector<engine::Handle<ItemBall>> ltItem;
    // The selection in tap order.
    std::vector<engine::Handle<ItemBall>> ltSelect;
    // The target words not found yet, in level order.
    std::vector<std::string> ltResidueWords;
    // Balls made so far in this screen, numbering their names.
    int nBallSerial = 0;
    engine::Handle<LetterGroupControl> pLetterCtrl;
    std::string sbWordBuff;

    // Rebuilds the board for the current level: one ball every 0.2 s.
    virtual void Init();
    // Empties the selection, destroys every ball and restores the level's target words.
    void ClearData();
    ItemBall* AddBallOne(const std::string& letter, int size, int locx, bool b_purple_ball);
    // Drops the next group of balls (the challenge board); nothing on a normal level.
    virtual void FallBall() {}
    void CheckWord();
    void CheckBonusWord(const std::string& word, ItemBall* ball);
    // The first ball on the board showing `s_letter`, or none.
    ItemBall* FindBallBy(const std::string& s_letter) const;
    // The words still to find and every ball on the board, as the player sees them.
    BoardDescription Describe() const;
    // The balls on the board and the speed of the fastest, to tell when the pile has settled.
    size_t BallCount() const { return ltItem.size(); }
    float FastestBallSpeed() const;
    size_t WordsLeft() const { return ltResidueWords.size(); }
    bool HasSelection() const { return !ltSelect.empty(); }
    // The ball a ball hint should mark, or none.
    virtual ItemBall* GetHintBall() = 0;
    // Hands a found word and its balls, in tap order, to the panel.
    virtual void ShowWord(const std::string& s_word,
                          const std::vector<engine::Handle<ItemBall>>& selects) = 0;

    void AddSelect(ItemBall* ball);
    // Deselects entry `index` without refreshing the preview.
    void RemoveSelect(size_t index);
    void ClearSelect() { _ClearSelect(); }
    // The handler of the level screen's clear control.
    void ClickClearSelect() { _ClearSelect(); }
    // The tap handler of every ball.
    void ClickItemBall(ItemBall* ball);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    BallBase() = default;
    BallBase(const BallBase& other);
    void OnDestroy() override;

    void _ClearSelect();
    int SelectIndexOf(const ItemBall* ball) const;

    engine::Sequence spawnSequence_;
};
