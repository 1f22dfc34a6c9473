/*
 * Sends a message to standard error and to the registered sinks; Info, Warning and Error all go
 * through Write. One mutex guards the echo flag, the id counter and the sink list. Write takes a
 * snapshot under it, then prints and calls the sinks after releasing it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    // Built on first use, so logging works even from the initialisers of other globals.
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(Level::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(Level::Error, message);
}

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

void Log::Write(Level level, std::string_view message) {
    auto& s = State();
    // Sinks may run game code; copy them out so a sink can log or detach itself.
    std::vector<std::pair<int, Sink>> sinks;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        echo = s.echo;
        if (!s.sinks.empty()) sinks = s.sinks;
    }
    if (echo) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    // The mutex is not recursive, so a sink that logs would deadlock if it were still held. A sink
    // removed after the copy was made still gets this message.
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

bool Log::Echo() {
    std::lock_guard lock(State().mutex);
    return State().echo;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
