#pragma once

#include <string>

namespace contentgen {

// The tuning and catalogue files: the free-to-play economy, the sign-in row, the lucky wheel,
// the themes, the map marks and the reminder notifications. Hand-tuned values, written here so
// that one command regenerates all content.
//
// The economy, in gold: a new player has 300. Play pays about 20 gold a level (50 at every map
// chest, every 5 levels, and 100 for every 25 bonus words) plus the daily sources (sign-in
// about 100 a day, the wheel about 55 and a hint now and then, flower harvests every 4 hours).
// Hints are meant to cost 40 (ball) and 60 (letter) gold in the level scene, so a stuck player
// can afford one every two or three levels without buying. The cheapest pack gives 600 gold for
// the lowest price point; bigger packs give a little more per unit of money; the starter bundle
// is the best value, once.
//
// The maps (see MapBuilder, which also writes the map marks of Json/map_info): 20 levels a map;
// a chest after every 5th level (5, 10, 15, ...), 50 gold, the map's last one 100; a flower
// harvest unlocks at the 8th level of each map (8, 28, 48, ...).
class Catalogue {
public:
    static constexpr int kLevelsPerMap = 20;
    static constexpr int kChestEvery = 5;
    static constexpr int kReapAt = 8;

    static std::string Configurer(int levelCount);
    static std::string Stores();
    // Localised prices of the sandbox purchase service, one entry per product of Stores().
    static std::string SandboxStore();
    static std::string SignIn();
    // Eight sectors with ids 1 to 8. The wheel turns to 374 - 44 * id degrees to stop on a
    // sector, so the art puts sector `id` at that angle (sector 1 at 330, 2 at 286, ... 8 at 22).
    static std::string Turntable();
    static std::string Themes();
    static std::string Notifications();
    static std::string NotificationMessages();
};

}  // namespace contentgen
