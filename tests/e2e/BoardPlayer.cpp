/*
 * Plays the game by sending JSON commands to its process and reading the replies. PlayLevel drives
 * the rest: it finishes the tutorial, waits for a settled board, has Spell tap the first remaining
 * word, then advances the game and looks again. Waiting is done by asking the game to advance, so
 * the limits count game seconds.
 */
#include "tests/e2e/BoardPlayer.h"

#include <cmath>
#include <functional>
#include <vector>

using nlohmann::json;

json BoardPlayer::Advance(double seconds) {
    return game_.Send({{"cmd", "advance"}, {"seconds", seconds}});
}

bool BoardPlayer::Shown(const std::string& path) {
    json found = game_.Send({{"cmd", "find"}, {"path", kMain + path}});
    // The ok check comes first, so the node is looked at only when the find succeeded.
    return found["ok"] == true && found["node"]["activeInHierarchy"] == true;
}

bool BoardPlayer::WaitFor(const std::string& path, double limit) {
    for (double t = 0; t < limit; t += 0.1) {
        if (Shown(path)) return true;
        Advance(0.1);
    }
    // One last look, since the loop ends on an advance.
    return Shown(path);
}

json BoardPlayer::Tap(const std::string& path) {
    return game_.Send({{"cmd", "tap"}, {"path", kMain + path}});
}

// Compares two readings 0.3 seconds apart, up to 20 times, or six game seconds. After that it
// returns the last reading, even if balls still move.
json BoardPlayer::SettledBoard() {
    json before = game_.Send({{"cmd", "board"}});
    for (int i = 0; i < 20 && before["ok"] == true; ++i) {
        Advance(0.3);
        json after = game_.Send({{"cmd", "board"}});
        // Balls are compared by index, so the counts have to match first. An empty board does not
        // count as still, as balls may yet arrive.
        bool still = after["balls"].size() == before["balls"].size() && !after["balls"].empty();
        for (size_t b = 0; still && b < after["balls"].size(); ++b)
            still =
                std::abs(after["balls"][b]["x"].get<double>() - before["balls"][b]["x"].get<double>()) < 1 &&
                std::abs(after["balls"][b]["y"].get<double>() - before["balls"][b]["y"].get<double>()) < 1;
        // With no words left there is nothing to tap, so movement no longer matters.
        if (still || after["words"].empty()) return after;
        before = after;
    }
    return before;
}

bool BoardPlayer::Spell(const std::string& word) {
    json board = SettledBoard();
    if (board["ok"] != true) return false;
    std::vector<json> balls;
    for (auto& ball : board["balls"]) {
        // A tap that missed a moving ball leaves a selection, which clears by itself.
        if (ball["selected"] == true) return false;
        balls.push_back(ball);
    }
    std::vector<json> chosen;
    std::vector<bool> used(balls.size(), false);
    // Backtracks over balls that may hold several letters. For PALM with balls P, A, AL, M it
    // takes P and A, finds nothing for "LM", gives A back, then succeeds with AL and M.
    std::function<bool(size_t)> spell = [&](size_t at) {
        if (at == word.size()) return true;
        for (size_t i = 0; i < balls.size(); ++i) {
            const std::string text = balls[i]["text"];
            if (used[i] || text.empty() || word.compare(at, text.size(), text) != 0) continue;
            used[i] = true;
            chosen.push_back(balls[i]);
            if (spell(at + text.size())) return true;
            chosen.pop_back();
            used[i] = false;
        }
        return false;
    };
    if (!spell(0)) return false;
    // Taps start only once the whole word is covered, so a word that cannot be spelled leaves the
    // board untouched.
    for (auto& ball : chosen) game_.Send({{"cmd", "tap"}, {"x", ball["x"]}, {"y", ball["y"]}});
    return true;
}

bool BoardPlayer::FinishTutorial(double limit) {
    const std::string prefix = "TouchLetterBall_";
    for (double waited = 0; waited < limit; waited += 0.2) {
        json tutorial = game_.Send({{"cmd", "tutorial"}});
        if (tutorial["playing"] != true) return true;
        if (tutorial["target"].is_object()) {
            game_.Send({{"cmd", "tap"}, {"x", tutorial["target"]["x"]}, {"y", tutorial["target"]["y"]}});
        } else if (tutorial["condition"].is_string() &&
                   tutorial["condition"].get<std::string>().rfind(prefix, 0) == 0) {
            // The condition's ending is the ball's text: "TouchLetterBall_A" asks for a ball
            // reading "A".
            const std::string letter = tutorial["condition"].get<std::string>().substr(prefix.size());
            const json board = game_.Send({{"cmd", "board"}});
            for (auto& ball : board["balls"])
                if (ball["text"] == letter) {
                    game_.Send({{"cmd", "tap"}, {"x", ball["x"]}, {"y", ball["y"]}});
                    // One tap per round, even if several balls carry the letter.
                    break;
                }
        }
        Advance(0.2);
    }
    return game_.Send({{"cmd", "tutorial"}})["playing"] != true;
}

bool BoardPlayer::PlayLevel() {
    // Failed tries count towards the 40 as well as spelled words.
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (!FinishTutorial()) return false;
        json board = SettledBoard();
        if (board["ok"] != true) return false;
        if (board["words"].empty()) return true;
        // Balls may still be dropping in, or a missed tap is clearing.
        if (!Spell(board["words"][0])) {
            Advance(0.5);
            continue;
        }
        Advance(1);
    }
    return false;
}
