/*
 * Runs the game binary as a child process, with its standard input and output on pipes and its
 * standard error in a log file. Send writes one line and reads until a full answer line is there,
 * keeping surplus bytes in buffer_ for the next call. Wait and WaitFor reap the child through
 * ExitCode, which resets pid_ so that later calls and the destructor neither signal nor reap it
 * again.
 */
#include "tests/e2e/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

std::string GameProcess::BinaryPath() {
    return LETTERFALL_BINARY;
}

GameProcess::GameProcess(const std::vector<std::string>& args, const std::string& logFile)
    : GameProcess(args, logFile, {}) {}

GameProcess::GameProcess(const std::vector<std::string>& args, const std::string& logFile,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
    // Folders of this test for everything the game would otherwise find under the real home.
    const std::filesystem::path base = std::filesystem::absolute(logFile).parent_path() / "home";
    std::vector<std::pair<std::string, std::string>> variables = {
        {"HOME", base.string()},
        {"XDG_DATA_HOME", (base / ".local/share").string()},
        {"XDG_CONFIG_HOME", (base / ".config").string()},
        {"XDG_STATE_HOME", (base / ".local/state").string()},
        {"XDG_CACHE_HOME", (base / ".cache").string()},
    };
    // The test's own choices come last and win.
    variables.insert(variables.end(), environment.begin(), environment.end());
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // Runs in the child, so the test's own environment stays as it is. Later entries overwrite
        // earlier ones.
        for (auto& [name, value] : variables) setenv(name.c_str(), value.c_str(), 1);
        dup2(in[0], 0);
        dup2(out[1], 1);
        int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) dup2(log, 2);
        // If the child kept this write end, its input would never reach end of file when the
        // parent closes toChild_.
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        std::string binary = BinaryPath();
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only if execv fails; _exit ends the forked copy without running the test
        // program's exit handlers.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    // Writing to a child that has ended now fails with an error, which Send turns into a discarded
    // value, instead of killing the test program.
    signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
}

nlohmann::json GameProcess::Send(const nlohmann::json& command) {
    return Send(command.dump());
}

nlohmann::json GameProcess::Send(const std::string& rawLine) {
    std::string line = rawLine + "\n";
    if (write(toChild_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return nlohmann::json::value_t::discarded;
    // One answer line; give a slow machine a generous minute before calling it hung.
    for (int waited = 0; waited < 600;) {
        size_t newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string answer = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return nlohmann::json::parse(answer, nullptr, false);
        }
        pollfd p{fromChild_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            ++waited;
            continue;
        }
        char chunk[4096];
        ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) break;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
    return nlohmann::json::value_t::discarded;
}

int GameProcess::Wait() {
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
    if (pid_ <= 0 && exitCode_ >= 0) return exitCode_;  // already ended (WaitFor)
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    return ExitCode(status);
}

int GameProcess::ExitCode(int status) {
    pid_ = -1;
    // Follows the shell's convention: a child killed by SIGKILL, signal 9, gives 137.
    exitCode_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return exitCode_;
}

void GameProcess::Kill(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

bool GameProcess::WaitFor(double seconds) {
    if (pid_ <= 0) return exitCode_ >= 0;
    // Checks before it sleeps, so 0 seconds still makes one check. The time is the sum of the 2 ms
    // naps, not a clock reading.
    for (double waited = 0;; waited += 0.002) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            ExitCode(status);
            return true;
        }
        if (done < 0 || waited >= seconds) return false;
        usleep(2000);
    }
}
