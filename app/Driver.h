#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/NodeGeometry.h"

namespace engine {
class Node;
}

// The automation driver: one JSON command per line in, one JSON answer per line out. Every
// tap goes through the event system's hit-testing, exactly as a click would. The driver
// answers the commands on nodes, input, the clock, the log and the events itself; the other
// command sets (play, prefs, services, notifications, tutorial, key) add theirs with AddCommand.
class Driver {
public:
    using Command = std::function<nlohmann::json(const nlohmann::json& request)>;
    using ScreenshotFn = std::function<bool(const std::string& file, std::string& error)>;

    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    void SetScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }
    void AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

    // One command line to one answer line (no newline). Never throws.
    std::string Execute(std::string_view line);
    bool QuitRequested() const { return quit_; }
    // Reads commands until "quit" or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);

    // Shared by the commands: the description of one node, and taps at a canvas point.
    static nlohmann::json DescribeNode(const engine::Node& node, bool withChildren);
    static std::string TapAt(float x, float y);

    static nlohmann::json Ok() { return {{"ok", true}}; }
    static nlohmann::json Error(const std::string& message) { return {{"ok", false}, {"error", message}}; }

private:
    void RegisterBuiltins();
    // The built-in commands that read or change the driver's own state.
    nlohmann::json Find(const nlohmann::json& request);
    nlohmann::json TreeCommand(const nlohmann::json& request);
    nlohmann::json LogCommand(const nlohmann::json& request);
    nlohmann::json Screenshot(const nlohmann::json& request);
    nlohmann::json Quit(const nlohmann::json& request);

    std::map<std::string, Command> commands_;
    ScreenshotFn screenshot_;
    NodeGeometry geometry_;
    std::vector<std::string> logLines_;
    int logSink_ = 0;
    bool quit_ = false;
};
