/*
 * Writes a 44-byte header and then the sample bytes in one pass, which works because the sizes are
 * computed before anything is written.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Writes a silent PCM WAV file, so audio tests make their clips instead of shipping them.
inline void WriteSilentWav(const std::filesystem::path& file, int sampleRate, int channels, int bitsPerSample,
                           uint32_t frames) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Copies the bytes as they lie in memory, so on a little-endian machine the fields get the
    // byte order WAV uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Bytes per frame: 2 channels of 16 bits give 4, so 100 frames take 400 bytes.
    const uint32_t blockAlign = static_cast<uint32_t>(channels * bitsPerSample / 8);
    const uint32_t dataBytes = frames * blockAlign;
    out.write("RIFF", 4);
    // Counts what follows this field: 36 more header bytes and the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * blockAlign);
    u16(static_cast<uint16_t>(blockAlign));
    u16(static_cast<uint16_t>(bitsPerSample));
    out.write("data", 4);
    u32(dataBytes);
    // 8-bit PCM is unsigned: its silence is 128.
    const std::string silence(dataBytes, bitsPerSample == 8 ? static_cast<char>(128) : '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}
