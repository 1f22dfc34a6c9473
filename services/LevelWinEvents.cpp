/*
 * Keeps won levels as a JSON array under one storage key and turns them into events later. Stage
 * and StageChallenge append one object per win, and Deliver reads the array from oldest to newest,
 * sends the events of each entry and then empties it. A "challenge" flag in the entry decides
 * which set of events it gets.
 */
#include "services/LevelWinEvents.h"

#include <nlohmann/json.hpp>

#include "foundation/StorageMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"

void LevelWinEvents::Stage(int levelIndex, int letterTips, int bollTips, int rewordWord, bool isNew,
                           bool firstWin) {
    auto staged = StorageMgr::GetObject<nlohmann::json>(kKey, "[]");
    // A stored value of another JSON type is replaced by an empty array, because push_back on an
    // object or a number would throw.
    if (!staged.is_array()) staged = nlohmann::json::array();
    // Each inner pair starts with a string, so nlohmann::json builds one object from the braces,
    // not a nested array.
    staged.push_back({{"level", levelIndex},
                      {"letterTips", letterTips},
                      {"bollTips", bollTips},
                      {"rewordWord", rewordWord},
                      {"isNew", isNew},
                      {"firstWin", firstWin}});
    StorageMgr::SetObject(kKey, staged);
}

void LevelWinEvents::StageChallenge(int daySelect, int difficulty, int levelIndex, int bollTips,
                                    int rewordWord, bool isNew) {
    auto staged = StorageMgr::GetObject<nlohmann::json>(kKey, "[]");
    if (!staged.is_array()) staged = nlohmann::json::array();
    staged.push_back({{"challenge", true},
                      {"day", daySelect},
                      {"difficulty", difficulty},
                      {"level", levelIndex},
                      {"bollTips", bollTips},
                      {"rewordWord", rewordWord},
                      {"isNew", isNew}});
    StorageMgr::SetObject(kKey, staged);
}

void LevelWinEvents::Deliver() {
    const auto staged = StorageMgr::GetObject<nlohmann::json>(kKey, "[]");
    if (!staged.is_array() || staged.empty()) return;
    for (const auto& win : staged) {
        if (!win.is_object()) continue;
        // A field that is absent or not an integer reads as 0, so an incomplete entry still sends
        // its events instead of throwing.
        auto number = [&win](const char* name) {
            const auto it = win.find(name);
            return it != win.end() && it->is_number_integer() ? it->get<int>() : 0;
        };
        auto flag = [&win](const char* name) {
            const auto it = win.find(name);
            return it != win.end() && it->is_boolean() && it->get<bool>();
        };
        const int level = number("level");
        if (flag("challenge")) {
            AnalyticsEvents::ChallengeLevelVictory(number("day"), number("difficulty"), level,
                                                   number("bollTips"), number("rewordWord"), flag("isNew"));
            continue;
        }
        AttributionEvents::LevelGameComplete(level);
        AnalyticsEvents::LevelVictory(level, number("letterTips"), number("bollTips"), number("rewordWord"),
                                      flag("isNew"));
        // Both flags were stored at the time of the win, so a win staged on the first day still
        // counts as such when delivered on a later one.
        if (flag("firstWin") && flag("isNew")) AttributionEvents::LevelFinFirstdayLevel(level);
    }
    // Emptied only after the whole loop; clearing earlier would lose the unsent wins if the game
    // were killed midway.
    StorageMgr::SetString(kKey, "[]");
}
