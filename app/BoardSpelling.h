#pragma once

#include <string>
#include <vector>

class ItemBall;

// How the balls on a board spell a word: shared by the autoplay bot and the driver's `spell`.
class BoardSpelling {
public:
    // Balls that spell `word` in order, each used once; empty when the balls cannot.
    static std::vector<ItemBall*> Of(const std::string& word, const std::vector<ItemBall*>& balls);

    BoardSpelling() = delete;
};
