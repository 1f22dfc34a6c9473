#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The game binary run as a child process, spoken to through the automation driver.
class GameProcess {
public:
    // Starts build/letterfall with `args`; standard error goes to `logFile`. The game never sees
    // the real home folder: HOME and the XDG folders (data, config, state, cache) are folders
    // beside the log file, so a test's events and saves stay in its own folder and no real
    // settings.json is read. Restarts with logs in one folder share them, as a player's do.
    GameProcess(const std::vector<std::string>& args, const std::string& logFile);
    // The same, with extra environment variables (name, value) set for the game only; a test
    // that names an XDG folder itself gets that one.
    GameProcess(const std::vector<std::string>& args, const std::string& logFile,
                const std::vector<std::pair<std::string, std::string>>& environment);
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

    int Pid() const { return pid_; }
    // Sends `signal` (SIGKILL, say) to the game; Wait() then reports it.
    void Kill(int signal);
    // Waits up to `seconds` for the game to end by itself: true once it has ended, and
    // Wait() then returns its exit code at once.
    bool WaitFor(double seconds);

private:
    int ExitCode(int status);

    int pid_ = -1;
    int exitCode_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};
