/*
 * Lays out a word as a row of letter cells and later swaps them for the finished word.
 * SetCellScale, if used, comes first because Init copies the cell template and derives the row's
 * width from it. ShowLetterAni then reveals and flies in single letters, and ShowWordAni hides the
 * cells and brings up the background, whose button leads to ClickWord. The word itself is stored
 * only in textWord, which Word() reads back for matching and for the dictionary.
 */
#include "wordplay/ItemWord.h"

#include "startup/Global.h"
#include "wordplay/DictionartDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/MMath.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"

namespace {
const std::string kNoWord;
}

void ItemWord::RemapRefs(const engine::RefMap& map) {
    map.Remap(tfCellLetter);
    map.Remap(tfLetter);
    map.Remap(imgBg);
    map.Remap(textWord);
    // Cells already made are redirected too, so a copied row points at its own cells.
    for (auto& cell : ltLetter) map.Remap(cell);
}

const std::string& ItemWord::Word() const {
    const engine::Text* text = textWord.Get();
    return text ? text->GetText() : kNoWord;
}

// Multiplies the current sizes, so calls add up: 0.5 twice leaves a quarter. A scale of 0 or less
// is ignored.
void ItemWord::SetCellScale(float scale) {
    if (scale <= 0) return;
    auto scaled = [scale](engine::Vec2 v) { return engine::Vec2{v.x * scale, v.y * scale}; };
    auto scaleFont = [scale](engine::Text* text) {
        // Font sizes are whole numbers: 30 at 0.55 is 16.5 and becomes 17, and the floor of 1
        // keeps a tiny scale from giving size 0.
        text->SetFontSize(
            std::max(1, static_cast<int>(std::lround(static_cast<float>(text->FontSize()) * scale))));
    };
    if (engine::Node* cell = tfCellLetter.Get()) {
        cell->SetSize(scaled(cell->Size()));
        if (engine::Node* textNode = cell->Find("Text")) {
            textNode->SetSize(scaled(textNode->Size()));
            if (auto* text = textNode->GetComponent<engine::Text>()) scaleFont(text);
        }
    }
    const engine::Vec2 size = GetNode()->Size();
    // Only the height is scaled here; Init sets the width from the number of letters.
    GetNode()->SetSize({size.x, size.y * scale});
    if (engine::Text* text = textWord.Get()) scaleFont(text);
}

// Expects a fresh row: cells are appended to ltLetter and a click listener is added, with nothing
// removed first.
void ItemWord::Init(const std::string& word) {
    if (engine::Text* text = textWord.Get()) text->SetText(word);
    engine::Node* cell = tfCellLetter.Get();
    engine::Node* letters = tfLetter.Get();
    if (cell && letters) {
        const engine::Vec2 size = GetNode()->Size();
        // Resized before any rectangle is read, since the cell positions and the background below
        // both depend on the new width. Five letters with cells of 60 make a row of 300.
        GetNode()->SetSize({cell->Size().x * static_cast<float>(word.size()), size.y});
        // The cells sit side by side across the row's rectangle.
        const float width = cell->Size().x;
        const engine::Rect r = GetNode()->LocalRect();
        // Cells are placed by their centres, hence the half width. If that row of 300 starts at x
        // = -150, the centres are -120, -60, 0, 60 and 120.
        const float first = r.x + width / 2;
        const float middle = r.y + r.height / 2;
        for (char c : word) {
            engine::Node* copy = engine::Node::Instantiate(*cell, letters, false);
            engine::Vec3 p = copy->LocalPosition();
            // The size of ltLetter serves as the index of this cell, so the copy may be added to
            // the list only after it has been placed.
            copy->SetLocalPosition({first + width * static_cast<float>(ltLetter.size()), middle, p.z});
            copy->SetActive(true);
            if (engine::Node* textNode = copy->Find("Text"))
                if (auto* text = textNode->GetComponent<engine::Text>()) text->SetText(std::string(1, c));
            ltLetter.emplace_back(copy);
        }
    }
    if (engine::Image* bg = imgBg.Get()) {
        // The finished word covers the slots it replaces: centred where they were, and
        // tappable over the row's whole width.
        const engine::Rect r = GetNode()->LocalRect();
        engine::Node* bgNode = bg->GetNode();
        bgNode->SetSize({r.width, r.height});
        bgNode->SetLocalPosition({r.Center().x, r.Center().y, bgNode->LocalPosition().z});
        // Fitted only when the text is a child of the background, because position 0, 0 is its
        // centre in that case alone.
        if (engine::Text* text = textWord.Get(); text && text->GetNode()->Parent() == bgNode) {
            text->GetNode()->SetSize({r.width, r.height});
            text->GetNode()->SetLocalPosition({0, 0, text->GetNode()->LocalPosition().z});
        }
    }
    if (engine::Image* bg = imgBg.Get())
        if (auto* button = bg->GetNode()->GetComponent<engine::Button>()) {
            // The listener holds a handle, so a click arriving after the row is gone does nothing.
            engine::Handle<ItemWord> self(this);
            button->onClick.AddListener([self] {
                if (ItemWord* row = self.Get()) row->ClickWord();
            });
        }
}

engine::Node* ItemWord::LetterText(size_t index) const {
    if (index >= ltLetter.size()) return nullptr;
    engine::Node* cell = ltLetter[index].Get();
    return cell ? cell->Find("Text") : nullptr;
}

// An index outside the row is ignored, which matters because ShowWord works its indices out from
// the balls' letters.
void ItemWord::ShowLetterAni(int index, engine::Vec2 vStart) {
    if (index < 0) return;
    engine::Node* text = LetterText(static_cast<size_t>(index));
    if (!text) return;
    // Being active is what marks a cell as filled, so GetHintLetter skips this one from the start
    // of its flight.
    text->SetActive(true);
    // The resting place must be read before the text is moved to the start point, as it is the
    // target of the flight.
    const engine::Vec3 rest = text->LocalPosition();
    const engine::Vec2 start = text->Parent()->InverseTransformPoint(vStart);
    // A random shift of up to about 30 units each way spreads out letters that leave the same ball
    // together.
    const float dx = static_cast<float>(MMath::Random(-30, 30));
    const float dy = static_cast<float>(MMath::Random(-30, 30));
    text->SetLocalPosition({start.x + dx, start.y + dy, rest.z});
    // The flight takes 0.8 s, just under the 0.9 s after which InfoControl calls ShowWordAni, so
    // the letters land before the cells are hidden.
    engine::Tweens::LocalMove(text, rest, 0.8f).SetEase(engine::Ease::InOutQuad);
}

void ItemWord::ShowWordAni() {
    // Hides the parent of the cells rather than each cell, leaving the letters' own active flags,
    // and so their filled state, unchanged.
    if (engine::Node* letters = tfLetter.Get()) letters->SetActive(false);
    if (engine::Image* bg = imgBg.Get()) {
        bg->GetNode()->SetActive(true);
        TweenMgr::ScaleMinToMax(bg->GetNode(), 0.5f, 1, 0.3f);
    }
}

void ItemWord::ClickWord() {
    auto* dialog = SceneMgr::AddNode<DictionartDialog>("Prefab/DictionartDialog");
    if (!dialog) return;
    // Every target word ships with an entry; one missing is looked up online.
    dialog->SetWord(Word());
    // A found entry is shown directly; a null result takes the online path with the same word.
    if (const auto* entry = Global::dictEnglishTranslation().Find(Word()))
        dialog->Show(*entry);
    else
        dialog->ShowWaitingNet(Word());
}
