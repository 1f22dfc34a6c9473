#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artgen {

// The clip of every name in the game's sound table, written as "Audio/<name>.wav".
class SoundBank {
public:
    struct Clip {
        std::string name;
        std::string shows;  // what it sounds like
        std::function<std::vector<short>()> render;
    };

    static const std::vector<Clip>& Clips();
};

}  // namespace artgen
