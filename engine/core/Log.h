#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log. Lines go to standard error (never standard output, which belongs to
// the automation driver) and to any attached sinks, which is how tests capture them. It is
// the one process-wide service: it exists before any context and outlives them all; whoever
// adds a sink removes it.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Echo to standard error; on by default, tests switch it off to keep their output clean.
    static void SetEcho(bool echo);
    static bool Echo();

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(Level level);
};

}  // namespace engine
