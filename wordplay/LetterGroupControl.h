#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

class ItemBall;

// The preview of the letters being spelled, above the field. The board refreshes it after
// every change of the selection, shakes it away when a selection is dropped and hides it when
// a found word is handed to the panel.
class LetterGroupControl : public engine::ComponentOf<LetterGroupControl> {
public:
    engine::Handle<engine::Node> tfWord;
    engine::Handle<engine::Text> textWord;
    // The text's font size, read at creation: the width of one character.
    int nFontSize = 0;
    std::string sBuff;
    // The pill's colour while a dropped selection shakes away, so a miss reads at a glance.
    engine::Color missColor{1, 0.22f, 0.16f, 1};

    void SetLetter(const std::vector<engine::Handle<ItemBall>>& ltSelect);
    // A sideways shake, then hidden; nothing when already hidden.
    void Clear();
    void Hide();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;

private:
    // The pill back in its own colour (after a miss).
    void RestoreColor();
    engine::Color normalColor_{1, 1, 1, 1};
};
