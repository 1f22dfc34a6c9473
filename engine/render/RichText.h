#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The look of one run of text. Sizes are in canvas units; a colour is baked only when a
// <color> tag set it, the rest stays white so Graphic::color can tint it without a re-bake.
struct TextStyle {
    int size = 32;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// The rich-text subset labels use: <b>, <i>, <size=n> and <color=#rrggbb> (or #rrggbbaa),
// nested freely and closed by </b>, </i>, </size>, </color>. Anything else that looks like a
// tag (an unknown name, a bad value, a closing tag with nothing open) stays in the text as
// typed, so a stray "<" never swallows part of a label. An unclosed tag runs to the end.
class RichText {
public:
    // Replaces `out` with the runs of `markup`; neighbouring runs of one style are merged.
    static void Parse(std::string_view markup, const TextStyle& base, std::vector<TextRun>& out);
};

}  // namespace engine
