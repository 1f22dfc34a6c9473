#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The game binary run as a child process, spoken to through the automation driver.
class GameProcess {
public:
    // Starts build/letterfall with `args`; standard error goes to `logFile`.
    GameProcess(const std::vector<std::string>& args, const std::string& logFile);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Sends one command line and returns the parsed answer (a discarded value on failure).
    nlohmann::json Send(const nlohmann::json& command);
    // Sends a raw line as it is (for malformed input).
    nlohmann::json Send(const std::string& rawLine);
    // Closes standard input and waits; returns the exit code, or 128 + signal.
    int Wait();
    static std::string BinaryPath();

private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};
