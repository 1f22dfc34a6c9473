#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class ItemBall;

// What a board shows at one moment: the target words still to find and every ball with its
// letter, its tap position and its marks. The automation driver answers it as it is; the
// autoplay bot and the driver's `spell` pick the balls to tap from it.
struct BoardDescription {
    struct Ball {
        // The ball itself, for taps; valid until the end of the current frame.
        ItemBall* ball = nullptr;
        std::string path;
        // What the ball shows: one letter, or a few on a multi-letter ball.
        std::string letter;
        // The ball's centre on screen, where a tap lands on it.
        engine::Vec2 position{};
        // Showing the selected look, as every ball of the selection does.
        bool selected = false;
        // Marked by a ball hint.
        bool hinted = false;
    };

    // In level order.
    std::vector<std::string> words;
    // In creation order.
    std::vector<Ball> balls;
    // The selection in tap order, as indices into `balls`.
    std::vector<size_t> selection;
};
