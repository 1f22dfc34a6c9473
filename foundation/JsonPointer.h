#pragma once

#include <string>
#include <string_view>

// One member name as a JSON pointer step: "~" becomes "~0" and "/" becomes "~1", so error
// paths stay unambiguous whatever the keys hold.
inline std::string JsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
