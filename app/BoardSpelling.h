#pragma once

#include <string>
#include <vector>

#include "wordplay/BoardDescription.h"

// How the balls on a board spell a word: shared by the autoplay bot and the driver's `spell`.
class BoardSpelling {
public:
    using Ball = BoardDescription::Ball;

    // Balls that spell `word` in order, each used once; empty when the balls cannot.
    static std::vector<const Ball*> Of(const std::string& word, const std::vector<const Ball*>& balls);

    BoardSpelling() = delete;
};
