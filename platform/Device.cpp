/*
 * Answers questions about the machine from the environment, uname and the machine id files, and
 * opens links in a separate process. The model and the link opener can be overridden through a
 * State held by the current context, so an override ends with that context. The other answers are
 * worked out afresh on each call.
 */
#include "platform/Device.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace {

bool FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty entries, as in "/usr/bin::/opt", are skipped, although shells read them as the
        // current folder.
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

}  // namespace

void Device::Install(engine::Context& context) {
    context.Install<State>();
}

Device::State& Device::Current() {
    return engine::Context::Current().Get<State>();
}

std::string Device::Model() {
    return Current().model.value_or("Desktop");
}

std::string Device::OperatingSystem() {
    utsname info{};
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

std::string Device::Language() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so the next one in order of precedence is tried.
        if (!value || !*value) continue;
        std::string v = value;
        if (v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0) return "en";
        // "de_DE.UTF-8" gives "de". A bare "fr" has no separator, and the limit of 2 then applies.
        return v.substr(0, std::min<size_t>(2, v.find_first_of("_.@")));
    }
    return "en";
}

bool Device::OpenUrl(const std::string& url) {
    if (const UrlOpener& opener = Current().urlOpener) return opener(url);
    if (!FindOnPath("xdg-open")) {
        engine::Log::Info("open link: " + url + " (xdg-open is not installed)");
        return false;
    }
    // No shell: the address goes to xdg-open as one argument, whatever characters it holds.
    // Two forks, so the opener is not our child and needs no reaping.
    pid_t pid = fork();
    if (pid < 0) {
        engine::Log::Error("open link: cannot start xdg-open");
        return false;
    }
    if (pid == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            // Reached only if exec fails. _exit skips the exit handlers and stdio buffers copied
            // from the game, which exit would run and flush a second time.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Returns promptly, because the middle process exits right after its own fork.
    waitpid(pid, &status, 0);
    engine::Log::Info("open link: " + url);
    return true;
}

void Device::SetModelForTests(std::string model) {
    Current().model = std::move(model);
}
void Device::SetUrlOpenerForTests(UrlOpener opener) {
    Current().urlOpener = std::move(opener);
}

std::string Device::UniqueIdentifier() {
    std::string machine;
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        if (in >> machine && !machine.empty()) break;
    }
    if (machine.empty()) return "desktop-unknown";
    // FNV-1a over a salted id: stable across runs, and the machine id stays private.
    uint64_t hash = 1469598103934665603ULL;
    // The product wraps modulo 2^64. Changing the prefix, the constants or the order of the two
    // steps would give every machine a new id.
    for (char c : "letterfall:" + machine) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
