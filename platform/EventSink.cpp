/*
 * Records named events with optional durations, appends each to a file as a line of JSON, and
 * keeps a bounded queue of them in memory until TakeRecent collects it. Timers belong to the
 * individual sink, while the file, the queue and the logging flags sit in the context's State and
 * are shared by its sinks. Record is the path through it all: it consumes the timer, stamps the
 * time, then writes and keeps the event.
 */
#include "platform/EventSink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace {

// The result stays in seconds, rounded to a thousandth: 1.23456 becomes 1.235.
double Milliseconds(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

EventSink::EventSink(std::string sinkName) : sinkName_(std::move(sinkName)) {}

void EventSink::Install(engine::Context& context, std::optional<std::filesystem::path> file) {
    context.Install<State>(std::move(file));
}

EventSink::State& EventSink::Current() {
    return engine::Context::Current().Get<State>();
}

EventSink& EventSink::Analytics() {
    return Current().analytics;
}

EventSink& EventSink::Attribution() {
    return Current().attribution;
}

// Starting a timer that is already running restarts it from now.
void EventSink::TimeEvent(std::string_view name) {
    double now = engine::Time::UnscaledTime();
    if (auto it = timers_.find(name); it != timers_.end())
        it->second = now;
    else
        timers_.emplace(std::string(name), now);
}

bool EventSink::IsTimed(std::string_view name) const {
    return timers_.find(name) != timers_.end();
}

void EventSink::Record(std::string_view name, nlohmann::ordered_json params) {
    SinkEvent event;
    event.sink = sinkName_;
    event.name = std::string(name);
    // Parameters that are not a JSON object are dropped, but the event is still recorded.
    if (params.is_object()) event.params = std::move(params);
    if (auto it = timers_.find(name); it != timers_.end()) {
        event.duration = Milliseconds(std::max(0.0, engine::Time::UnscaledTime() - it->second));
        // A timer serves one event. Started at 10.0 and recorded at 12.3456 it gives 2.346, and
        // the next event of that name is untimed unless TimeEvent is called again.
        timers_.erase(it);
    }
    event.time = engine::Clock::Now().ToString();
    Write(event);
    // Comes after Write because the event is moved away here.
    Keep(std::move(event));
}

std::optional<std::filesystem::path> EventSink::DefaultFile() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // The base-directory rules ignore a relative value.
    if (state && *state == '/') return std::filesystem::path(state) / "letterfall" / "events.jsonl";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "state" / "letterfall" / "events.jsonl";
    return std::nullopt;
}

void EventSink::SetFile(std::optional<std::filesystem::path> file) {
    State& s = Current();
    // Only closes the old file; the new one is opened by the next Write. Resetting the flag lets
    // the new path report its own first failure.
    if (s.out.is_open()) s.out.close();
    s.file = std::move(file);
    s.failureLogged = false;
}

const std::optional<std::filesystem::path>& EventSink::File() {
    return Current().file;
}

std::vector<SinkEvent> EventSink::TakeRecent() {
    State& s = Current();
    std::vector<SinkEvent> events(std::make_move_iterator(s.recent.begin()),
                                  std::make_move_iterator(s.recent.end()));
    // Moving the events out leaves hollow elements behind, so the queue still has to be cleared.
    s.recent.clear();
    s.overflowLogged = false;
    return events;
}

size_t EventSink::RecentCount() {
    return Current().recent.size();
}

void EventSink::Write(const SinkEvent& event) {
    State& s = Current();
    if (!s.file) return;
    std::string reason;
    if (!s.out.is_open()) {
        std::error_code ec;
        if (s.file->has_parent_path()) std::filesystem::create_directories(s.file->parent_path(), ec);
        if (ec) reason = "cannot create its folder (" + ec.message() + ")";
        if (reason.empty()) {
            // Append mode keeps the lines of earlier runs.
            s.out.open(*s.file, std::ios::out | std::ios::app | std::ios::binary);
            if (!s.out.is_open()) reason = "cannot open it";
        }
    }
    if (reason.empty()) {
        // Invalid UTF-8 is replaced, where the default handler would throw. The compact form keeps
        // each event on one line.
        s.out << event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        s.out.flush();  // a line per event survives a crash right after it
        if (!s.out) reason = "cannot write to it";
    }
    if (reason.empty()) return;
    // Closed so the next event tries again (the disk may have room by then).
    s.out.close();
    // Clears the error flags so that they do not carry over into the next attempt.
    s.out.clear();
    // Later failures stay silent until SetFile is called, though each event still retries.
    if (s.failureLogged) return;
    s.failureLogged = true;
    engine::Log::Error("EventSink: events file " + s.file->string() + ": " + reason +
                       "; events are kept in memory only");
}

void EventSink::Keep(SinkEvent event) {
    State& s = Current();
    if (s.recent.size() >= kRecentLimit) {
        // Room is made before the push, so the queue stays within its limit. The warning appears
        // once between two calls of TakeRecent.
        s.recent.pop_front();
        if (!s.overflowLogged) {
            s.overflowLogged = true;
            engine::Log::Warning("EventSink: more than " + std::to_string(kRecentLimit) +
                                 " events waiting to be taken; the oldest are dropped");
        }
    }
    s.recent.push_back(std::move(event));
}
