#pragma once

#include "app/CommandLine.h"

// Owns one run of the game: applies the flags, opens the save, and runs the main loop.
class GameApp {
public:
    explicit GameApp(CommandLine commandLine) : cl_(std::move(commandLine)) {}
    // The process exit code.
    int Run();

private:
    bool Configure();
    int RunHeadless(double seconds);

    CommandLine cl_;
};
