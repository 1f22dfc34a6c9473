#pragma once

#include <string>

namespace engine {

// The label font files a context's text renderers open, when set (FontCache::SetFontFiles);
// empty means the environment's or the system's font.
class FontFiles {
public:
    std::string regular;
    std::string bold;
};

}  // namespace engine
