#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// What every fuzz target shares: a quiet process (no log echo, events kept in memory only,
// never the user's save or state folder), the whole game state reset to a fresh start, and a
// private scratch folder for targets whose decoder reads a file.
class FuzzEnvironment {
public:
    // Once, from LLVMFuzzerInitialize or the first input.
    static void Init();
    // Every process-wide state of the game back to a fresh start, with an in-memory save.
    static void ResetProcessState();
    // A folder of this process under the system temp folder, removed at exit.
    static const std::filesystem::path& Scratch();
    // Writes `text` to `path` (inside Scratch()), replacing what was there.
    static void WriteFile(const std::filesystem::path& path, std::string_view text);

    static std::string_view Text(const uint8_t* data, size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }

    FuzzEnvironment() = delete;
};
