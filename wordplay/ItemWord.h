#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the word panel: a cell per character of a target word, filled by the letters
// flying in from the found balls (or by letter hints), then replaced by the finished word,
// which opens its dictionary entry when tapped. A cell whose child "Text" is hidden is an
// unfilled letter.
class ItemWord : public engine::ComponentOf<ItemWord> {
public:
    // Inactive cell template; its child "Text" shows the character.
    engine::Handle<engine::Node> tfCellLetter;
    engine::Handle<engine::Node> tfLetter;
    // The finished word's background, with the button that opens the dictionary.
    engine::Handle<engine::Image> imgBg;
    engine::Handle<engine::Text> textWord;
    std::vector<engine::Handle<engine::Node>> ltLetter;

    // Scales the cells, the row's height and the fonts of a fresh row before Init, so that a
    // level with many or long words fits its panel.
    void SetCellScale(float scale);
    void Init(const std::string& word);
    const std::string& Word() const;
    // Flies the character of cell `index` in from the world point `vStart`.
    void ShowLetterAni(int index, engine::Vec2 vStart);
    // Swaps the cells for the finished word.
    void ShowWordAni();
    void ClickWord();
    // The child "Text" of cell `index`, or none.
    engine::Node* LetterText(size_t index) const;

    // A found word has been handed to this row: a word listed twice fills its rows in turn.
    bool IsClaimed() const { return claimed_; }
    void Claim() { claimed_ = true; }

    void RemapRefs(const engine::RefMap& map) override;

private:
    bool claimed_ = false;
};
