/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go.
 */
#include "tools/artgen/WavFile.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace artgen {

namespace {

// Emits the lowest byte first whatever the host's byte order: 0x1234 in two bytes becomes 34 12.
void Le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WavFile::Write(const std::filesystem::path& file, const std::vector<short>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // Counts everything after this field: 36 more header bytes plus the data.
    Le(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Le(out, 16, 4);  // format chunk size
    Le(out, 1, 2);   // PCM
    Le(out, 1, 2);   // mono
    Le(out, rate, 4);
    Le(out, rate * 2, 4);  // bytes per second
    Le(out, 2, 2);         // bytes per frame
    Le(out, 16, 2);        // bits per sample
    out += "data";
    Le(out, dataBytes, 4);
    for (short s : samples) Le(out, static_cast<uint16_t>(s), 2);
    std::error_code ec;
    // The error is not checked here: if the folder is missing, opening the file fails and the
    // result is false.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace artgen
