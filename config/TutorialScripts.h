#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ContentError.h"
#include "config/ContentResult.h"

// The tutorial scripts: each screen that plays tutorials has an index, a stored dictionary
// {"m_keys": [key, ...], "m_values": ["Tutorials/<script>", ...]}, and every script it names is
// a JSON array of step objects, each with a text "type". The game reads the indexes into its
// tutorial controllers and the content checker goes through every script with the same reader.
class TutorialScripts {
public:
    // The level screen's scripts, keyed by level index + 1.
    static constexpr const char* kGameSceneIndex = "Tutorials/GameScene";
    // The map's scripts, keyed by 90000 + the highest level reached + 1.
    static constexpr const char* kMapSceneIndex = "Tutorials/MapScene";

    struct Entry {
        int nKey = 0;
        std::string sScript;
    };

    // The index at `path`: its entries in file order.
    static ContentResult<std::vector<Entry>> ReadIndex(std::string_view path);
    // The script at `path`, checked for its shape (a list of objects with a text "type").
    static ContentResult<nlohmann::json> ReadScript(std::string_view path);
    // Both indexes and every script they name; the first problem, if any.
    static ContentResult<bool> CheckAll();
};
