/*
 * Splits marked-up text into runs of equal style. Parse scans for "<...>", lets ReadTag decide
 * whether the inside is a known, well-formed tag, and keeps a list of the open ones. At each
 * accepted tag the text before it is emitted in the old style, and the new style is rebuilt from
 * the base and the tags still open. Anything not understood remains in the output as literal text.
 */
#include "engine/render/RichText.h"

#include <charconv>

namespace engine {
namespace {

enum class Tag { Bold, Italic, Size, Color };

struct OpenTag {
    Tag tag;
    TextStyle value;  // only the field the tag sets is meaningful
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote character from counting as both opening and closing
    // quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColor(std::string_view v, TextStyle& out) {
    v = Unquote(v);
    // Accepts "#RRGGBB" and "#RRGGBBAA" only, so the loop below reads whole pairs. "#FF8000" gives
    // 255, 128, 0 with alpha left at 255.
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    // Written only after the digits have passed, so a bad colour leaves out untouched.
    out.hasColor = true;
    out.r = bytes[0], out.g = bytes[1], out.b = bytes[2], out.a = bytes[3];
    return true;
}

bool ParseSize(std::string_view v, TextStyle& out) {
    v = Unquote(v);
    int size = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The number must use up the whole value and lie within 1 to 1000, so "20px" is refused.
    if (ec != std::errc() || end != v.data() + v.size() || size <= 0 || size > 1000) return false;
    out.size = size;
    return true;
}

// Reads the inside of "<...>": an opening tag with its value or a closing tag.
bool ReadTag(std::string_view body, bool& closing, Tag& tag, TextStyle& value) {
    closing = !body.empty() && body[0] == '/';
    if (closing) body.remove_prefix(1);
    std::string_view name = body, arg;
    bool hasArg = false;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        arg = body.substr(eq + 1);
        hasArg = true;
    }
    if (EqualsNoCase(name, "b"))
        tag = Tag::Bold;
    else if (EqualsNoCase(name, "i"))
        tag = Tag::Italic;
    else if (EqualsNoCase(name, "size"))
        tag = Tag::Size;
    else if (EqualsNoCase(name, "color"))
        tag = Tag::Color;
    else
        return false;
    // A closing tag must not carry a value: "</size>" is accepted, "</size=20>" stays text.
    if (closing) return !hasArg;
    switch (tag) {
        case Tag::Bold:
        case Tag::Italic:
            return !hasArg;
        case Tag::Size:
            return hasArg && ParseSize(arg, value);
        case Tag::Color:
            return hasArg && ParseColor(arg, value);
    }
    return false;
}

TextStyle StyleOf(const TextStyle& base, const std::vector<OpenTag>& open) {
    TextStyle style = base;
    // Applied from outermost to innermost, so the latest open size or colour wins, and closing it
    // brings the outer one back.
    for (auto& t : open) {
        switch (t.tag) {
            case Tag::Bold:
                style.bold = true;
                break;
            case Tag::Italic:
                style.italic = true;
                break;
            case Tag::Size:
                style.size = t.value.size;
                break;
            case Tag::Color:
                style.hasColor = true;
                style.r = t.value.r, style.g = t.value.g, style.b = t.value.b, style.a = t.value.a;
                break;
        }
    }
    return style;
}

void Append(std::vector<TextRun>& out, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Merging equal neighbours keeps pointless tags from splitting text: "a<b></b>b" comes out as
    // the single run "ab".
    if (!out.empty() && out.back().style == style) {
        out.back().text.append(text);
        return;
    }
    out.push_back({std::string(text), style});
}

}  // namespace

void RichText::Parse(std::string_view markup, const TextStyle& base, std::vector<TextRun>& out) {
    out.clear();
    std::vector<OpenTag> open;
    TextStyle style = base;
    size_t textStart = 0, i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        size_t close = markup.find('>', i + 1);
        size_t nextOpen = markup.find('<', i + 1);
        // A "<" met before the next ">" means the current one opens no tag; in "1 < <b>2</b>" the
        // first stays text and the scan goes on to the second.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone "<" is text
            continue;
        }
        bool closing = false;
        Tag tag{};
        TextStyle value = style;
        bool understood = ReadTag(markup.substr(i + 1, close - i - 1), closing, tag, value);
        if (understood && closing) {
            // Closes the innermost open tag of that name, even when tags are crossed.
            understood = false;
            // With "<b><i>" open, "</b>" removes the bold entry and leaves italic in force. A
            // closing tag without a partner counts as not understood.
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k].tag == tag) {
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                    understood = true;
                    break;
                }
            }
        } else if (understood) {
            open.push_back({tag, value});
        }
        if (!understood) {
            // textStart stays where it is, so the skipped tag is emitted later together with the
            // text around it.
            i = close + 1;
            continue;
        }
        Append(out, markup.substr(textStart, i - textStart), style);
        style = StyleOf(base, open);
        i = close + 1;
        textStart = i;
    }
    // Emits what follows the last accepted tag; tags never closed simply apply up to the end.
    Append(out, markup.substr(textStart), style);
}

}  // namespace engine
