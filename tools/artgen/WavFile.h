#pragma once

#include <filesystem>
#include <vector>

namespace artgen {

// Writes 16-bit mono PCM as a RIFF/WAVE file.
class WavFile {
public:
    static bool Write(const std::filesystem::path& file, const std::vector<short>& samples, int rate);
};

}  // namespace artgen
