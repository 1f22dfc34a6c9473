#pragma once

#include "engine/core/Handle.h"
#include "widgets/GridLayoutCenter.h"
#include "wordplay/InfoBase.h"
#include "wordplay/ItemWord.h"

// The word panel of a normal level: a row of empty cells per target word. A found word's
// letters fly from its balls into its row, the balls burst and go, a praise picture shows,
// and the row turns into the finished word. The last word starts the win sequence.
class InfoControl : public engine::ComponentOf<InfoControl, InfoBase> {
public:
    // A found word's row is finished this long after its letters start flying.
    static constexpr float kShowWordDelay = 0.9f;

    engine::Handle<GridLayoutCenter> pGridLayout;
    // Inactive row copied for each target word.
    engine::Handle<ItemWord> pCellItem;
    // Target words not yet shown as found.
    int WordResidueCount = 0;

    void Init() override;
    // The first row showing `word`, or none.
    ItemWord* GetWordBy(const std::string& word) const;
    // The hidden text of the first unfilled cell, rows and cells in order; none when every
    // cell is filled.
    engine::Node* GetHintLetter() const;
    void ShowWord(const std::string& s_word, const std::vector<engine::Handle<ItemBall>>& selects) override;

    void RemapRefs(const engine::RefMap& map) override;

private:
    // The word rows' cells grow with the large-letters setting; their size at the normal one.
    void FitCellsToLetterSize();
    engine::Vec2 cellBase_{};
    float cellBaseY_ = 0;
    float rowBase_ = 0;

    ItemWord* RowAt(size_t index) const;
    // The first row of `word` no found word has been handed to yet (the first row of the word
    // when all have been).
    ItemWord* RowToFill(const std::string& word) const;
    void BurstAt(engine::Node* ball);
};
