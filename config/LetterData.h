#pragma once

#include <string>

// One letter ball of a level.
struct LetterData {
    // The text on the ball; a selection spells the concatenation of its balls' texts.
    std::string cr;
    // Diameter in canvas units at the reference resolution.
    int size = 0;

    friend bool operator==(const LetterData&, const LetterData&) = default;
};
