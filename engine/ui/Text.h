#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Where a line or block sits inside its rectangle along x (0 left, 0.5 centre, 1 right) and y
// (0 bottom, 0.5 middle, 1 top).
constexpr float AnchorFractionX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}
constexpr float AnchorFractionY(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 1.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 0.0f;
    }
}

// A label. With richText the subset <b>, <i>, <size=n> and <color=#rrggbb> is honoured.
// The renderer keeps the rasterised text until the text or its look changes.
class Text : public ComponentOf<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        MarkDirty();
    }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) {
        if (size == fontSize_) return;
        fontSize_ = size;
        MarkDirty();
    }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) {
        alignment_ = a;
        MarkDirty();
    }
    bool RichText() const { return richText_; }
    void SetRichText(bool rich) {
        richText_ = rich;
        MarkDirty();
    }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) {
        bold_ = bold;
        MarkDirty();
    }
    // Wrap lines at the rectangle's width (otherwise a line overflows).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) {
        wrap_ = wrap;
        MarkDirty();
    }
    // Shrink the font (down to half) until the text fits the rectangle.
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool fit) {
        bestFit_ = fit;
        MarkDirty();
    }

private:
    std::string text_;
    int fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool richText_ = true;
    bool bold_ = false;
    bool wrap_ = true;
    bool bestFit_ = false;
};

}  // namespace engine
