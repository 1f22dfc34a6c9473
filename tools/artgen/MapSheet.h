#pragma once

#include <filesystem>
#include <string>

namespace artgen {

// A review picture of one map as the player will see it, built from the committed resources:
// the map file's pages stacked from the bottom up, the level buttons (as for a player who has
// passed `passed` levels), the chests, and every flower plot with a grown flower on it. Not for
// committing; it shows whether a layout sits on its pages' trail and gardens.
class MapSheet {
public:
    static bool Write(const std::filesystem::path& resources, int mapId, int passed,
                      const std::filesystem::path& file, std::string& error);
};

}  // namespace artgen
