/*
 * Builds rich-text lines and passes them through Write to the engine log. The logging methods test
 * enable() before they put a text together, while Message, Format and Title just return strings
 * and work whatever the switch says. The switch and the stopwatch sit in one State per context,
 * which S() fetches.
 */
#include "foundation/MDebug.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "foundation/EnumExtend.h"

std::string MDebug::Message(std::string_view message, Color color, bool bold, bool italic) {
    std::string text = "<color=";
    text += EnumExtend::Name(color);
    text += ">";
    text += message;
    text += "</color>";
    // The colour tag is innermost; bold goes around it and italic around both.
    if (bold) text = "<b>" + text + "</b>";
    if (italic) text = "<i>" + text + "</i>";
    return text;
}

void MDebug::Log(std::string_view message, Color color) {
    if (enable()) Write(Message(message, color, false, false));
}

void MDebug::LogBold(std::string_view message, Color color) {
    if (enable()) Write(Message(message, color, true, false));
}

void MDebug::LogItalic(std::string_view message, Color color) {
    if (enable()) Write(Message(message, color, false, true));
}

void MDebug::LogBoldItalic(std::string_view message, Color color) {
    if (enable()) Write(Message(message, color, true, true));
}

std::string MDebug::Format(std::string_view message, std::span<const std::string> args) {
    std::string out;
    out.reserve(message.size());
    std::size_t i = 0;
    while (i < message.size()) {
        char c = message[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}" and is not
        // replaced. A single closing brace outside a placeholder is copied like any other
        // character.
        if ((c == '{' || c == '}') && i + 1 < message.size() && message[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        std::size_t close = message.find('}', i);
        // Without a closing brace the rest of the message is copied unchanged.
        if (close == std::string_view::npos) {
            out.append(message.substr(i));
            break;
        }
        // For "{1,5:F2}" the item is "1,5:F2", the placeholder "1,5" and the index text "1". When
        // a separator is absent, find gives npos and substr keeps the whole text.
        std::string_view item = message.substr(i + 1, close - i - 1);
        std::string_view placeholder = item.substr(0, item.find(':'));
        std::string_view indexText = placeholder.substr(0, placeholder.find(','));
        int index = -1;
        int width = 0;
        auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The number has to use up the whole index text, so "{1x}" and "{ 1}" are not valid.
        // from_chars accepts a minus sign, hence the test for a negative index.
        bool valid = error == std::errc() && end == indexText.data() + indexText.size() && index >= 0 &&
                     static_cast<std::size_t>(index) < args.size();
        // The placeholder is longer than the index text only when a comma follows the index.
        if (valid && placeholder.size() > indexText.size()) {
            // from_chars does not skip blanks, so those in "{0, 5}" are removed first. An empty
            // width, as in "{0,}", makes the placeholder invalid.
            std::string_view widthText = placeholder.substr(indexText.size() + 1);
            while (!widthText.empty() && widthText.front() == ' ') widthText.remove_prefix(1);
            auto [wend, werror] =
                std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
            valid = werror == std::errc() && wend == widthText.data() + widthText.size();
        }
        if (!valid) {
            // Left as written, so a bad placeholder is visible in the line.
            out.append(message.substr(i, close - i + 1));
        } else {
            const std::string& arg = args[static_cast<std::size_t>(index)];
            // The width is a minimum and a longer argument is not cut. "ab" gets three blanks in
            // front for width 5 and three behind for -5.
            std::size_t pad =
                static_cast<std::size_t>(std::max(0, std::abs(width) - static_cast<int>(arg.size())));
            if (width > 0) out.append(pad, ' ');
            out += arg;
            if (width < 0) out.append(pad, ' ');
        }
        i = close + 1;
    }
    return out;
}

std::string MDebug::Title(std::string_view title, int level, Color color) {
    // A negative level counts as 0. Level 1 gives 2 blanks and 14 signs on each side; from level 8
    // on there are no signs, because Character treats a negative number as 0.
    level = std::max(0, level);
    const std::string signs = Character(16 - 2 * level);
    return Message(Space(2 * level) + signs + std::string(title) + signs, color);
}

void MDebug::LogTitle(std::string_view title, int level, Color color) {
    // Title has already put its own colour tag on the text, so the black one lies outside it, with
    // bold around both.
    if (enable()) LogBold(Title(title, level, color), Color::black);
}

std::string MDebug::Space(int number) {
    return std::string(static_cast<std::size_t>(std::max(0, number)), ' ');
}

std::string MDebug::Character(int number, char character) {
    return std::string(static_cast<std::size_t>(std::max(0, number)), character);
}

void MDebug::WatchRStart() {
    // Clears the earlier time, so a start during a running measurement begins again from zero.
    S().stopwatch.elapsed = {};
    S().stopwatch.start = std::chrono::steady_clock::now();
    S().stopwatch.running = true;
}

long MDebug::WatchEnd() {
    // A second call without a new start adds nothing and returns the same time; before the first
    // start the result is 0. Fractions of a millisecond are cut off.
    if (S().stopwatch.running) {
        S().stopwatch.elapsed += std::chrono::steady_clock::now() - S().stopwatch.start;
        S().stopwatch.running = false;
    }
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(S().stopwatch.elapsed).count());
}

std::string MDebug::MembersMessage(const nlohmann::json& object) {
    auto valueText = [](const nlohmann::json& value) {
        // Strings are taken directly because dump would add quotes and escapes.
        return value.is_string() ? value.get<std::string>() : value.dump();
    };
    // A value that is not an object, such as a number or a list, becomes a single indented line.
    if (!object.is_object()) return "    " + valueText(object) + "\n";
    std::string text;
    for (const auto& [name, value] : object.items())
        text += "    " + Message(name + " : ", Color::green, true) + valueText(value) + "\n";
    return text;
}

void MDebug::Write(const std::string& text) {
    engine::Log::Info(text);
}

MDebug::State& MDebug::S() {
    return engine::Context::Current().Get<State>();
}

void MDebug::Install(engine::Context& context) {
    context.Install<State>();
}

bool& MDebug::enable() {
    // Returned by reference, so assigning to enable() sets the switch, and only for the current
    // context.
    return S().enable;
}
