#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameProcess.h"

// A player at the driver: looks at the board, spells words by tapping their balls where the
// board reports them, and taps what is on screen by its path under the main root.
class BoardPlayer {
public:
    static constexpr const char* kMain = "MainCanvas/MainRoot/";

    explicit BoardPlayer(GameProcess& game) : game_(game) {}

    nlohmann::json Advance(double seconds);
    // Whether the node at `path` (under the main root) is on screen.
    bool Shown(const std::string& path);
    // Advances in small steps until `path` is on screen; false after `limit` seconds.
    bool WaitFor(const std::string& path, double limit);
    nlohmann::json Tap(const std::string& path);
    // The board once every ball has come to rest (taps at the positions of falling balls miss).
    nlohmann::json SettledBoard();
    // Taps the balls of `word` on the settled board; false when the board cannot spell it.
    bool Spell(const std::string& word);
    // Spells every remaining word, after answering the level's tutorial; true once the board
    // has none left.
    bool PlayLevel();
    // Answers the tutorial on screen as a player follows it: touches what each step waits for
    // (the lifted ball, button or level spot, or the dim layer) until it has ended; false when
    // it is still playing after `limit` seconds.
    bool FinishTutorial(double limit = 20);

private:
    GameProcess& game_;
};
