#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// Checks a Resources folder against the manifest and the sound table: every atlas index
// names every sprite with its size and a frame inside its sheet, every single picture has
// its size, and every clip is 16-bit mono WAV at 22050 Hz. Returns one line per problem.
class ResourceCheck {
public:
    static std::vector<std::string> Run(const std::filesystem::path& root);
};

}  // namespace artgen
