/*
 * Shows the spelled letters on a pill that widens with them. SetLetter rebuilds the text from the
 * selected balls, Clear tints and shakes the pill and hides it once the shake ends, and Hide
 * empties it and switches it off. Showing and hiding both put back the colour that Awake recorded,
 * so the tint of a miss does not carry over to the next word.
 */
#include "wordplay/LetterGroupControl.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "wordplay/ItemBall.h"

void LetterGroupControl::RemapRefs(const engine::RefMap& map) {
    map.Remap(tfWord);
    map.Remap(textWord);
}

void LetterGroupControl::Awake() {
    if (engine::Node* word = tfWord.Get())
        if (auto* pill = word->GetComponent<engine::Image>()) normalColor_ = pill->color;
    // Hide writes normalColor_ to the pill, so the pill's own colour has to be read before this.
    Hide();
    if (engine::Text* text = textWord.Get()) nFontSize = text->FontSize();
}

void LetterGroupControl::RestoreColor() {
    if (engine::Node* word = tfWord.Get())
        if (auto* pill = word->GetComponent<engine::Image>()) pill->color = normalColor_;
}

void LetterGroupControl::SetLetter(const std::vector<engine::Handle<ItemBall>>& ltSelect) {
    if (ltSelect.empty()) {
        Hide();
        return;
    }
    sBuff.clear();
    for (auto& ball : ltSelect)
        if (ItemBall* b = ball.Get()) sBuff += b->Letter();
    engine::Node* word = tfWord.Get();
    if (!word) return;
    // A shake still running ends where it started (and hides the box, shown again below).
    engine::Tweens::KillByTarget(word, true);
    RestoreColor();
    if (!word->ActiveSelf()) word->SetActive(true);
    if (engine::Text* text = textWord.Get()) text->SetText(sBuff);
    // One font size per char of sBuff: size 40 with "THE" gives a width of 120. The height stays.
    word->SetSize({static_cast<float>(nFontSize) * static_cast<float>(sBuff.size()), word->Size().y});
}

void LetterGroupControl::Clear() {
    engine::Node* word = tfWord.Get();
    if (!word || !word->ActiveSelf()) return;
    if (auto* pill = word->GetComponent<engine::Image>()) pill->color = missColor;
    engine::Handle<LetterGroupControl> self(this);
    engine::Tweens::ShakePosition(word, 0.3f, engine::Vec3{5, 0, 0}, 20, 0, false).OnComplete([self] {
        if (LetterGroupControl* group = self.Get()) group->Hide();
    });
}

void LetterGroupControl::Hide() {
    RestoreColor();
    if (engine::Text* text = textWord.Get()) text->SetText("");
    if (engine::Node* word = tfWord.Get()) word->SetActive(false);
}
