#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Math.h"

// The authoring component of a map draft. Its node (named after the map, "Map3") holds four
// children: "Backgroup" (the page pictures), "FlowersBack" and "FlowersFront" (markers of flower
// plots drawn behind and in front of the trail) and "Positions" (markers of the trail's level
// and chest spots). CreateData writes them as
//
//   {"bgs": [picture names], "fback": [points], "ffront": [points], "lvs": [points]}
//
// to <data folder>/Game/LevelEditor/Json/<node name>.json, a point being {"x": X, "y": Y}, the
// marker's local position rounded to whole units with halves to the even neighbour. The game
// never reads these files; tools/contentgen --map-drafts turns them into map layouts.
class ShapeDataInputControl : public engine::ComponentOf<ShapeDataInputControl> {
public:
    // The application's data folder ($XDG_DATA_HOME/letterfall), set at start-up in the
    // current game context.
    static std::filesystem::path& persistentDataPath() {
        return engine::Context::Current().Get<DataFolder>().path;
    }
    // Gives `context` its own data folder (empty until set).
    static void Install(engine::Context& context);

    // Builds the draft and writes it; started by the author, nothing in the game calls it.
    void CreateData();
    // The draft of the node as it stands, keys in the order bgs, fback, ffront, lvs.
    nlohmann::ordered_json BuildData() const;
    static nlohmann::ordered_json ChangePos(engine::Vec2 position);
    // Writes `json` to sWritePath + the node's name + ".json"; false when it cannot.
    bool WriteJson(const std::string& sWritePath, const nlohmann::ordered_json& json);
    // The file CreateData writes to.
    std::filesystem::path OutputFile() const;

    static int RoundHalfToEven(float value);
    static constexpr const char* kOutputFolder = "/Game/LevelEditor/Json/";

private:
    struct DataFolder {
        std::filesystem::path path;
    };
};
