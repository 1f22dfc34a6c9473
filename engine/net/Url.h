#pragma once

#include <string>
#include <string_view>

namespace engine {

// Building request addresses from parts that come from players or settings.
class Url {
public:
    // Percent-encodes everything but the unreserved characters (letters, digits, "-._~"),
    // byte by byte, so the text can stand as one path segment or one query value: a slash,
    // a space, "?", "#", "&" or "%" in it cannot change the address's structure. "." and ".."
    // are escaped whole, since as a path segment they would name a folder.
    static std::string EscapeComponent(std::string_view text);
};

}  // namespace engine
