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
    // How long a burst's glow takes to swell and fade (a burst with a fading group only).
    static constexpr float kBurstFade = 0.6f;

    engine::Handle<GridLayoutCenter> pGridLayout;
    // Inactive row copied for each target word.
    engine::Handle<ItemWord> pCellItem;
    // Target words not yet shown as found.
    int WordResidueCount = 0;
    // The height the rows may take below the grid's top; the cells of a level are scaled (up
    // to kMaxCellScale, down to kMinCellScale) so that its rows fill it best, and the rows are
    // centred in it. 0 keeps the row template's size and the grid where it is.
    float fGridHeight = 0;
    static constexpr float kMinCellScale = 0.5f;
    static constexpr float kMaxCellScale = 1.6f;

    void Init() override;
    // The first row showing `word`, or none.
    ItemWord* GetWordBy(const std::string& word) const;
    // The hidden text of the first unfilled cell, rows and cells in order; none when every
    // cell is filled.
    engine::Node* GetHintLetter() const;
    void ShowWord(const std::string& s_word, const std::vector<engine::Handle<ItemBall>>& selects) override;

    void RemapRefs(const engine::RefMap& map) override;

    // The scale of the cells at which the rows of `words` fit the grid (1 without fGridHeight),
    // and the height the rows then take.
    float CellScaleFor(const std::vector<std::string>& words, float& height) const;

private:
    ItemWord* RowAt(size_t index) const;
    // The first row of `word` no found word has been handed to yet (the first row of the word
    // when all have been).
    ItemWord* RowToFill(const std::string& word) const;
    void BurstAt(engine::Node* ball);

    // Where the grid's top was in the template: the rows are centred below it.
    float gridTop_ = 0;
    bool gridTopKnown_ = false;
};
