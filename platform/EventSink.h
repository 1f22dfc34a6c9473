#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/SinkEvent.h"

namespace engine {
class Context;
}

// The sandbox of an outside event service (product analytics, install attribution). Every event
// becomes one JSON line appended to the events file, which both sinks share, and is also kept in
// memory until the automation driver or a test takes it. Writing is best effort: a file that
// cannot be written is reported once and the events stay in memory, so a full disk or a
// read-only home never stops the game.
class EventSink {
public:
    // Events kept in memory between two TakeRecent calls; the oldest go first beyond it.
    static constexpr size_t kRecentLimit = 10000;

    explicit EventSink(std::string sinkName);

    static EventSink& Analytics();
    static EventSink& Attribution();

    const std::string& SinkName() const { return sinkName_; }

    // Starts (or restarts) the duration timer of `name`: the next event `name` carries the
    // seconds since then, and the timer ends with it.
    void TimeEvent(std::string_view name);
    bool IsTimed(std::string_view name) const;
    void Record(std::string_view name, nlohmann::ordered_json params = nlohmann::ordered_json::object());

    // $XDG_STATE_HOME/letterfall/events.jsonl, or ~/.local/state/letterfall/events.jsonl when
    // the variable is unset or relative; nothing when not even HOME is known.
    static std::optional<std::filesystem::path> DefaultFile();
    // The events file of both sinks; nothing keeps the events in memory only.
    static void SetFile(std::optional<std::filesystem::path> file);
    static const std::optional<std::filesystem::path>& File();

    // Every event of both sinks recorded since the previous call, oldest first.
    static std::vector<SinkEvent> TakeRecent();
    static size_t RecentCount();

    // A context's sinks, writing to `file` (nothing keeps the events in memory only: tests
    // never write into the user's state folder), with nothing recent and no timer running.
    static void Install(engine::Context& context, std::optional<std::filesystem::path> file);

private:
    // Both sinks and what they share.
    struct State;

    static State& Current();
    static void Write(const SinkEvent& event);
    static void Keep(SinkEvent event);

    std::string sinkName_;
    // Start of each running timer, in unscaled seconds since the game started.
    std::map<std::string, double, std::less<>> timers_;
};

struct EventSink::State {
    explicit State(std::optional<std::filesystem::path> file) : file(std::move(file)) {}

    std::optional<std::filesystem::path> file;
    std::ofstream out;
    bool failureLogged = false;
    std::deque<SinkEvent> recent;
    bool overflowLogged = false;
    EventSink analytics{"analytics"};
    EventSink attribution{"attribution"};
};
