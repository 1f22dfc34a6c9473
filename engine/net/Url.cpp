/*
 * Escapes text in one pass, copying unreserved ASCII bytes and writing any other byte as three
 * characters.
 */
#include "engine/net/Url.h"

namespace engine {

namespace {
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}
}  // namespace

std::string Url::EscapeComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // ".." becomes "%2E%2E", while the dot in "a.b" stays.
    const bool dotSegment = text == "." || text == "..";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, because a negative char would index before kHex; byte 0xE9 gives "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) && !dotSegment) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
