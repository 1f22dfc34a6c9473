#pragma once

#include "engine/core/Component.h"

// Makes the Text on its node follow the large-letters setting: the font size it was built
// with, times LargeLetters::Scale(). A text that has best fit on still shrinks to its box.
class LargeText : public engine::ComponentOf<LargeText> {
public:
    // The font size at the normal setting; read from the text when the component wakes.
    int nBaseSize = 0;

    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
