#pragma once

#include <filesystem>
#include <vector>

#include "tools/artgen/SpriteEntry.h"

namespace artgen {

// A review picture: every given sprite scaled into a labelled cell on a checkerboard, so
// transparency and the look of the whole set can be judged at a glance.
class ContactSheet {
public:
    static bool Write(const std::filesystem::path& file, const std::vector<const SpriteEntry*>& sprites,
                      int cell, int columns);
};

}  // namespace artgen
