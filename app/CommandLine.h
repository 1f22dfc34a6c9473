#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's command-line flags.
struct CommandLine {
    bool help = false;
    bool headless = false;
    bool driver = false;
    std::optional<double> seconds;
    std::optional<int> autoplay;
    std::optional<int> level;
    // Straight into today's next daily challenge.
    bool challenge = false;
    // The map authoring tool on map N instead of the game.
    std::optional<int> editMap;
    std::optional<uint64_t> seed;
    std::optional<std::string> clock;  // "YYYY-MM-DD HH:MM:SS"
    std::optional<std::string> resources;
    std::optional<std::string> save;
    std::optional<std::string> settings;
    std::optional<std::string> screenshot;

    // Parses argv; on a bad flag returns nothing and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
