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
#include "wordplay/ItemBall.h"

using nlohmann::json;

namespace {

std::vector<ItemBall*> BoardBalls(BallBase& board) {
    std::vector<ItemBall*> balls;
    for (auto& h : board.ltItem) {
        ItemBall* b = h.Get();
        if (!b) continue;
        bool selected = false;
        for (auto& s : board.ltSelect) selected = selected || s.Get() == b;
        if (!selected) balls.push_back(b);
    }
    return balls;
}

bool StartsAWord(const std::string& letters, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (w.compare(0, letters.size(), letters) == 0) return true;
    return false;
}

// Four balls, picked in board order, whose letters start no remaining word at any point.
std::vector<ItemBall*> MissOf(const std::vector<std::string>& words, const std::vector<ItemBall*>& balls) {
    std::vector<ItemBall*> chosen;
    std::string letters;
    for (ItemBall* b : balls) {
        if (chosen.size() == 4) break;
        if (StartsAWord(letters + b->Letter(), words)) continue;
        chosen.push_back(b);
        letters += b->Letter();
    }
    return chosen;
}

json Spell(const json& r) {
    GameBase* game = Global::pMain().Get();
    BallBase* board = game ? game->pBallCtrl.Get() : nullptr;
    if (!board) return Driver::Error("no level is being played");
    const std::vector<ItemBall*> balls = BoardBalls(*board);
    const bool miss = r.contains("miss") && r["miss"].is_boolean() && r["miss"].get<bool>();
    std::string word;
    std::vector<ItemBall*> chosen;
    if (miss) {
        chosen = MissOf(board->ltResidueWords, balls);
    } else {
        // A selection already made is carried on to a word it starts.
        std::string selected;
        for (auto& h : board->ltSelect)
            if (ItemBall* b = h.Get()) selected += b->Letter();
        for (const std::string& w : board->ltResidueWords) {
            if (w.size() <= selected.size() || w.compare(0, selected.size(), selected) != 0) continue;
            if (chosen = BoardSpelling::Of(w.substr(selected.size()), balls); !chosen.empty()) {
                word = w;
                break;
            }
        }
    }
    // Fewer than four would only stay selected.
    if (miss && chosen.size() < 4) chosen.clear();
    if (chosen.empty())
        return Driver::Error(miss ? "no four balls make a miss" : "no remaining word can be spelled");
    size_t count = chosen.size();
    if (r.contains("balls")) {
        if (!r["balls"].is_number_integer() || r["balls"].get<int>() < 1)
            return Driver::Error("\"balls\" must be a positive whole number");
        count = std::min(count, static_cast<size_t>(r["balls"].get<int>()));
    }
    // Positions are read before the taps: a found word's balls stay where they were.
    std::vector<engine::Vec2> at;
    json tapped = json::array();
    for (size_t i = 0; i < count; ++i) {
        at.push_back(chosen[i]->GetNode()->WorldPosition().XY());
        tapped.push_back(chosen[i]->Letter());
    }
    json hits = json::array();
    for (const engine::Vec2& p : at) {
        std::string hit = Driver::TapAt(p.x, p.y);
        hits.push_back(hit.empty() ? json(nullptr) : json(hit));
    }
    return json{{"ok", true}, {"word", word}, {"balls", tapped}, {"hits", hits}};
}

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
    const engine::Vec2 c = label->TransformPoint(label->LocalRect().Center());
    std::string hit = Driver::TapAt(c.x, c.y);
    return json{{"ok", true}, {"hit", hit.empty() ? json(nullptr) : json(hit)}};
}

// The last active node of that name in drawing order: the one on top.
void FindTopmost(const engine::Node& node, const std::string& name, const engine::Node*& found) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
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
    driver.AddCommand("spell", Spell);
    driver.AddCommand("tapText", TapText);
    driver.AddCommand("tapName", TapName);
}
