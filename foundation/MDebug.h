#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/EnumNames.h"
#include "foundation/Helper.h"

namespace engine {
class Context;
}

// The game's own debug log: coloured, optionally bold or italic lines (rich-text tags), titled
// dumps of lists and records, and a stopwatch. Writes to the engine log, and only while
// `enable()` is on; it is off in the game. The switch and the stopwatch belong to the current
// game context.
class MDebug {
public:
    // The member's name is the colour written into the tag.
    enum class Color { green = 0, black = 1, blue = 2, cyan = 3, white = 4, yellow = 5, red = 6 };

    // Off in a new context.
    static bool& enable();

    static std::string Message(std::string_view message, Color color, bool bold = false, bool italic = false);
    static void Log(std::string_view message, Color color = Color::green);
    static void LogBold(std::string_view message, Color color = Color::green);
    static void LogItalic(std::string_view message, Color color = Color::green);
    static void LogBoldItalic(std::string_view message, Color color = Color::green);

    // Composite format: "{0}" is the first argument, "{1,5}" the second right-aligned in 5
    // characters ("{1,-5}" left-aligned), "{{" and "}}" are braces. A ":format" part is
    // accepted and ignored; an index without an argument stays as written.
    template <class... A>
    static void LogFormat(std::string_view message, const A&... args) {
        if (!enable()) return;
        const std::vector<std::string> texts{ToText(args)...};
        Write(Format(message, texts));
    }
    static std::string Format(std::string_view message, std::span<const std::string> args);

    // 2 x level spaces, then 16 - 2 x level '=' on both sides of the title.
    static std::string Title(std::string_view title, int level = 0, Color color = Color::green);
    static void LogTitle(std::string_view title, int level = 0, Color color = Color::green);

    // The type name, then one line per member of the object's JSON form (members in the order
    // of the JSON object, which sorts them by name).
    template <class T>
    static void LogObject(const T& content, Color color = Color::green) {
        if (!enable()) return;
        Write(Message(Helper::TypeName<T>(), color, true) + "\n" + ObjectMessage(content));
    }
    template <class T>
    static std::string ObjectMessage(const T& content) {
        static_assert(std::is_constructible_v<nlohmann::json, const T&>,
                      "give the record a JSON form (NLOHMANN_DEFINE_TYPE_*) to log it");
        return MembersMessage(nlohmann::json(content));
    }

    template <class T>
    static void LogList(const std::vector<T>& content, std::string_view title = {}) {
        LogArray(std::span<const T>(content), title);
    }
    template <class T>
    static void LogArray(std::span<const T> content, std::string_view title = {}) {
        if (!enable() || content.empty()) return;
        std::string text = ListTitle<T>(title) + "\n";
        for (std::size_t i = 0; i < content.size(); ++i)
            text += std::to_string(i) + "==>" + ToText(content[i]) + "\n";
        Write(text + Title("End"));
    }
    template <class T, std::size_t N>
    static void LogArray(const std::array<T, N>& content, std::string_view title = {}) {
        LogArray(std::span<const T>(content), title);
    }
    template <class T, std::size_t N>
    static void LogArray(const T (&content)[N], std::string_view title = {}) {
        LogArray(std::span<const T>(content), title);
    }
    // All elements on one line, each followed by ",".
    template <class T>
    static void LogLine(const std::vector<T>& content, std::string_view title = {}) {
        if (!enable() || content.empty()) return;
        std::string text = ListTitle<T>(title) + "\n";
        for (const auto& element : content) text += ToText(element) + ",";
        Write(text + "\n" + Title("End"));
    }
    template <class T>
    static void LogList2(const std::vector<std::vector<T>>& content, std::string_view title = {}) {
        if (!enable() || content.empty()) return;
        std::string text = ListTitle<T>(title) + "\n";
        for (std::size_t i = 0; i < content.size(); ++i)
            for (std::size_t k = 0; k < content[i].size(); ++k)
                text += std::to_string(i) + "," + std::to_string(k) + "==>" +
                        nlohmann::json(content[i][k]).dump() + "\n";
        Write(text + Title("End"));
    }

    static std::string Space(int number);
    static std::string Character(int number, char character = '=');

    static void WatchRStart();
    // Stops the stopwatch and returns the milliseconds since WatchRStart.
    static long WatchEnd();

    // Texts and integers as they are, everything else as JSON.
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return std::to_string(value);
        } else if constexpr (std::is_constructible_v<nlohmann::json, const T&>) {
            return nlohmann::json(value).dump();
        } else {
            return Helper::TypeName<T>();
        }
    }

    // Gives `context` its own switch (off) and stopwatch.
    static void Install(engine::Context& context);

private:
    struct Stopwatch {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };
    struct State {
        bool enable = false;
        Stopwatch stopwatch;
    };
    static State& S();

    template <class T>
    static std::string ListTitle(std::string_view title) {
        return Title(title.empty() ? Helper::TypeName<T>() + " List" : std::string(title));
    }
    static std::string MembersMessage(const nlohmann::json& object);
    static void Write(const std::string& text);
};

template <>
struct EnumNames<MDebug::Color> {
    static constexpr std::pair<MDebug::Color, std::string_view> entries[] = {
        {MDebug::Color::green, "green"}, {MDebug::Color::black, "black"}, {MDebug::Color::blue, "blue"},
        {MDebug::Color::cyan, "cyan"},   {MDebug::Color::white, "white"}, {MDebug::Color::yellow, "yellow"},
        {MDebug::Color::red, "red"}};
};
