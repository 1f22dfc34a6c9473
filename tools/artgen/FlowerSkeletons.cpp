/*
 * Builds small JSON animation descriptions in memory and returns them as path and text pairs,
 * writing nothing to disk. Files assembles clips through Clip and Motion, then Text lays each
 * description out. The ordered JSON type keeps keys as inserted, which together with the fixed
 * numbers makes the output repeatable.
 */
#include "tools/artgen/FlowerSkeletons.h"

#include <nlohmann/json.hpp>

namespace artgen {

namespace {

using Json = nlohmann::ordered_json;

Json Motion(const char* type, double amplitude, double period) {
    return {{"type", type}, {"amplitude", amplitude}, {"period", period}};
}

// An empty sprite or null motion leaves its key out of the clip altogether, rather than writing an
// empty value.
Json Clip(const std::string& name, double duration, bool loop, const std::string& sprite = {},
          const Json& motion = nullptr) {
    Json clip = {{"name", name}, {"duration", duration}, {"loop", loop}};
    if (!sprite.empty()) clip["sprite"] = sprite;
    if (!motion.is_null()) clip["motion"] = motion;
    return clip;
}

// One animation a line, like the hand-kept descriptions beside these.
std::string Text(const Json& description) {
    std::string out = "{\n";
    for (auto it = description.begin(); it != description.end(); ++it) {
        if (it != description.begin()) out += ",\n";
        // Wrapping the key in Json before dump adds the quotes and any escaping it needs.
        out += "  " + Json(it.key()).dump() + ": ";
        if (it.key() != "animations") {
            out += it.value().dump();
            continue;
        }
        out += "[\n";
        for (std::size_t i = 0; i < it.value().size(); ++i)
            out += "    " + it.value()[i].dump() + (i + 1 < it.value().size() ? ",\n" : "\n");
        out += "  ]";
    }
    return out + "\n}\n";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> FlowerSkeletons::Files() {
    std::vector<std::pair<std::string, std::string>> files;
    for (int k = 1; k <= kKinds; ++k) {
        const std::string bud = "Flowers/bud_" + std::to_string(k),
                          flower = "Flowers/flower_" + std::to_string(k);
        // Duration and period share one formula, so a loop holds exactly one period: bud_idle_2
        // has duration 1.6, period 1.6 and amplitude 2.5.
        Json animations = Json::array();
        // Three idles of each stage, slightly out of step so a bed does not sway as one.
        for (int i = 1; i <= 3; ++i)
            animations.push_back(Clip("bud_idle_" + std::to_string(i), 1.0 + 0.3 * i, true, bud,
                                      Motion("bob", 1.5 + 0.5 * i, 1.0 + 0.3 * i)));
        // Does not loop, and its single pulse is as long as the clip.
        animations.push_back(Clip("flower_born", 0.5, false, flower, Motion("pulse", 0.25, 0.5)));
        for (int i = 1; i <= 3; ++i)
            animations.push_back(Clip("flower_idle_" + std::to_string(i), 1.2 + 0.3 * i, true, flower,
                                      Motion("pulse", 0.03 + 0.01 * i, 1.2 + 0.3 * i)));
        animations.push_back(Clip("flower_fly", 1.0, false, flower, Motion("spin", 360, 1.0)));
        // The bud is the description's own sprite, while the flower clips name the bloom picture
        // themselves.
        files.emplace_back("Skeletons/Flower" + std::to_string(k) + ".json",
                           Text({{"sprite", bud}, {"skins", {"default"}}, {"animations", animations}}));
    }
    Json land = Json::array({
        Clip("plant_born", 0.4, false, "", Motion("pulse", 0.2, 0.4)),
        Clip("flower_plant", 1.0, true),
        Clip("seed_born", 0.4, false, "Flowers/soil_seedling", Motion("pulse", 0.2, 0.4)),
        Clip("flower_seed", 1.6, true, "Flowers/soil_seedling", Motion("bob", 1.5, 1.6)),
        Clip("flower_over", 0.6, true, "", Motion("pulse", 0.06, 0.6)),
    });
    files.emplace_back("Skeletons/FlowerLand.json",
                       Text({{"sprite", "Flowers/soil"}, {"skins", {"default"}}, {"animations", land}}));
    Json pop =
        Json::array({Clip("Idle", 1.0, true), Clip("BudShow", 0.3, false, "", Motion("pulse", 0.3, 0.3))});
    // Index 1 is BudShow, so the order of the two clips above matters.
    pop[1]["next"] = "Idle";
    files.emplace_back("Skeletons/FlowerBudShow.json", Text({{"animations", pop}}));
    return files;
}

}  // namespace artgen
