/*
 * Reads the level's board and plays it through taps at canvas positions. The board commands take a
 * fresh description from the current ball controller and answer an error when there is none.
 * Spelling chooses its balls from that one snapshot before the first tap. The two other tap
 * commands search the live node tree from the root and tap the centre of the node they find.
 */
#include "app/PlayCommands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/BoardSpelling.h"
#include "app/Driver.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "startup/Global.h"
#include "wordplay/BallBase.h"
#include "wordplay/GameBase.h"

using nlohmann::json;

namespace {

using Ball = BoardDescription::Ball;

// The balls not in the selection, in board order.
std::vector<const Ball*> Unselected(const BoardDescription& board) {
    // The result points into board.balls, so the description must outlive it and must not change
    // meanwhile. The selection holds indexes into that same list.
    std::vector<const Ball*> balls;
    for (size_t i = 0; i < board.balls.size(); ++i)
        if (std::find(board.selection.begin(), board.selection.end(), i) == board.selection.end())
            balls.push_back(&board.balls[i]);
    return balls;
}

// A word shorter than the letters cannot match: "CA" starts "CAT", but "CATS" does not. Empty
// letters start every word in the list.
bool StartsAWord(const std::string& letters, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (w.compare(0, letters.size(), letters) == 0) return true;
    return false;
}

// Four balls, picked in board order, whose letters start no remaining word at any point.
// Fewer than four would only stay selected: then none.
std::vector<const Ball*> MissOf(const std::vector<std::string>& words,
                                const std::vector<const Ball*>& balls) {
    std::vector<const Ball*> chosen;
    std::string letters;
    for (const Ball* b : balls) {
        if (chosen.size() == 4) break;
        // Only leading balls are ever skipped here: once the letters start no word, adding more
        // cannot change that. With the word "CAT" and the balls C, A, T, S, O, the C is passed
        // over and A, T, S, O are chosen.
        if (StartsAWord(letters + b->letter, words)) continue;
        chosen.push_back(b);
        letters += b->letter;
    }
    if (chosen.size() < 4) chosen.clear();
    return chosen;
}

// The balls that spell the rest of the first remaining word the selection starts, and that
// word; none when no remaining word can be spelled.
std::vector<const Ball*> WordOf(const BoardDescription& board, const std::vector<const Ball*>& balls,
                                std::string& word) {
    std::string selected;
    // Joined in the order of the selection, which need not be the board's order.
    for (size_t i : board.selection) selected += board.balls[i].letter;
    for (const std::string& w : board.words) {
        // A word no longer than the selection has nothing left to tap. With "ST" selected, "STRIP"
        // leaves "RIP" to find among the unselected balls, while a word with another beginning is
        // passed over. Without a selection the whole word is looked for.
        if (w.size() <= selected.size() || w.compare(0, selected.size(), selected) != 0) continue;
        if (auto chosen = BoardSpelling::Of(w.substr(selected.size()), balls); !chosen.empty()) {
            word = w;
            return chosen;
        }
    }
    return {};
}

// The ball controller of the level screen on show, or none.
BallBase* Controller() {
    // A missing game and a game without a controller both come back as null, which callers answer
    // as no level being played.
    GameBase* game = Global::pMain().Get();
    return game ? game->pBallCtrl.Get() : nullptr;
}

json Board(const json&) {
    BallBase* controller = Controller();
    if (!controller) return Driver::Error("no level is being played");
    const BoardDescription board = controller->Describe();
    json balls = json::array();
    for (const Ball& ball : board.balls)
        balls.push_back({{"path", ball.path},
                         {"text", ball.letter},
                         {"x", ball.position.x},
                         {"y", ball.position.y},
                         {"selected", ball.selected},
                         {"hint", ball.hinted}});
    return json{{"ok", true}, {"words", board.words}, {"balls", balls}};
}

json Spell(const json& r) {
    BallBase* controller = Controller();
    if (!controller) return Driver::Error("no level is being played");
    // Kept for the whole function, because the chosen balls are pointers into it.
    const BoardDescription board = controller->Describe();
    const std::vector<const Ball*> balls = Unselected(board);
    // Only a JSON true asks for a miss; other values count as false. The word in the answer then
    // stays empty.
    const bool miss = r.contains("miss") && r["miss"].is_boolean() && r["miss"].get<bool>();
    std::string word;
    const std::vector<const Ball*> chosen = miss ? MissOf(board.words, balls) : WordOf(board, balls, word);
    if (chosen.empty())
        return Driver::Error(miss ? "no four balls make a miss" : "no remaining word can be spelled");
    size_t count = chosen.size();
    // Checked before the first tap, so a refused count leaves the board untouched. A count above
    // the number of chosen balls is cut to it: 9 for a word of five taps five, 3 taps the first
    // three.
    if (r.contains("balls")) {
        if (!r["balls"].is_number_integer() || r["balls"].get<int>() < 1)
            return Driver::Error("\"balls\" must be a positive whole number");
        count = std::min(count, static_cast<size_t>(r["balls"].get<int>()));
    }
    // The positions were read before the taps: a found word's balls stay where they were.
    json tapped = json::array();
    json hits = json::array();
    for (size_t i = 0; i < count; ++i) tapped.push_back(chosen[i]->letter);
    for (size_t i = 0; i < count; ++i) {
        std::string hit = Driver::TapAt(chosen[i]->position.x, chosen[i]->position.y);
        // An empty result becomes null, so the list keeps one entry per tapped ball, in tap order.
        hits.push_back(hit.empty() ? json(nullptr) : json(hit));
    }
    return json{{"ok", true}, {"word", word}, {"balls", tapped}, {"hits", hits}};
}

// Depth first, a parent before its children, and the first exact match ends the search. An
// inactive or destroyed node hides its whole subtree.
const engine::Node* FindLabel(const engine::Node& node, const std::string& text) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return nullptr;
    if (auto* t = node.GetComponent<engine::Text>(); t && t->GetText() == text) return &node;
    for (auto& c : node.Children())
        if (const engine::Node* found = FindLabel(*c, text)) return found;
    return nullptr;
}

json TapText(const json& r) {
    if (!r.contains("text") || !r["text"].is_string()) return Driver::Error("tapText needs \"text\"");
    const engine::Node* label = FindLabel(*engine::Runtime::Instance().Root(), r["text"].get<std::string>());
    if (!label) return Driver::Error("not found");
    // The middle of the rectangle is tapped and not the node's origin, which can lie elsewhere in
    // it.
    const engine::Vec2 c = label->TransformPoint(label->LocalRect().Center());
    std::string hit = Driver::TapAt(c.x, c.y);
    return json{{"ok", true}, {"hit", hit.empty() ? json(nullptr) : json(hit)}};
}

// The last active node of that name in drawing order: the one on top.
void FindTopmost(const engine::Node& node, const std::string& name, const engine::Node*& found) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
    // Each later match replaces the earlier one, and the search does not stop: a child wins over
    // its parent and a later sibling over an earlier one.
    if (node.Name() == name) found = &node;
    for (auto& c : node.Children()) FindTopmost(*c, name, found);
}

json TapName(const json& r) {
    if (!r.contains("name") || !r["name"].is_string()) return Driver::Error("tapName needs \"name\"");
    const engine::Node* node = nullptr;
    FindTopmost(*engine::Runtime::Instance().Root(), r["name"].get<std::string>(), node);
    if (!node) return Driver::Error("not found");
    const engine::Vec2 c = node->TransformPoint(node->LocalRect().Center());
    std::string hit = Driver::TapAt(c.x, c.y);
    return json{{"ok", true}, {"path", node->Path()}, {"hit", hit.empty() ? json(nullptr) : json(hit)}};
}

}  // namespace

void PlayCommands::Register(Driver& driver) {
    driver.AddCommand("board", Board);
    driver.AddCommand("spell", Spell);
    driver.AddCommand("tapText", TapText);
    driver.AddCommand("tapName", TapName);
}
