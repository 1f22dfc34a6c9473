/*
 * Turns the argument list into a CommandLine by looking arguments up in two tables: switches that
 * set a bool, and flags that hand the argument after them to a reader function. A reader checks
 * its text, writes one field and reports success; on failure Parse builds the message from the
 * table's wording. Parsing stops at the first bad argument, and a field whose flag was not given
 * keeps its default. The usage text is written by hand, apart from the tables, so a new flag has
 * to be added to both.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // Both branches demand that the whole text is used up, so "12x" fails. stod throws on text
    // that is no number or is out of range, which the catch turns into false; it also skips
    // leading spaces, which from_chars does not.
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size();
        } catch (...) {
            return false;
        }
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc{} && ptr == text.data() + text.size();
    }
}

// A whole number from 1 into `field`.
template <std::optional<int> CommandLine::*field>
bool CountFrom1(CommandLine& cl, const std::string& text) {
    int n;
    if (!ParseNumber(text, n) || n < 1) return false;
    cl.*field = n;
    return true;
}

// Takes any text, the empty one included. Its flags leave `needs` empty because this reader cannot
// fail, so no message is built from it.
template <std::optional<std::string> CommandLine::*field>
bool Text(CommandLine& cl, const std::string& text) {
    cl.*field = text;
    return true;
}

bool Seconds(CommandLine& cl, const std::string& text) {
    double s;
    // Written as !(s >= 0) so that NaN, which stod can return for "nan", is refused along with
    // negative numbers.
    if (!ParseNumber(text, s) || !(s >= 0)) return false;
    cl.seconds = s;
    return true;
}

bool Seed(CommandLine& cl, const std::string& text) {
    uint64_t n;
    // from_chars takes no minus sign for an unsigned type, so "-1" is refused and does not wrap
    // round to a huge seed.
    if (!ParseNumber(text, n)) return false;
    cl.seed = n;
    return true;
}

constexpr std::pair<const char*, bool CommandLine::*> kSwitches[] = {{"--help", &CommandLine::help},
                                                                     {"-h", &CommandLine::help},
                                                                     {"--headless", &CommandLine::headless},
                                                                     {"--driver", &CommandLine::driver}};

// A flag followed by its value: what the value must be, and how it is read.
struct ValueFlag {
    const char* name;
    // Completes the error message, as in: --level needs a level number from 1, not "0".
    const char* needs;
    bool (*read)(CommandLine& cl, const std::string& text);
};

constexpr ValueFlag kValueFlags[] = {
    {"--seconds", "a number of seconds", Seconds},
    {"--autoplay", "a positive number of levels", CountFrom1<&CommandLine::autoplay>},
    {"--level", "a level number from 1", CountFrom1<&CommandLine::level>},
    {"--edit-map", "a map number from 1", CountFrom1<&CommandLine::editMap>},
    {"--seed", "a non-negative integer", Seed},
    {"--clock", "", Text<&CommandLine::clock>},
    {"--resources", "", Text<&CommandLine::resources>},
    {"--save", "", Text<&CommandLine::save>},
    {"--settings", "", Text<&CommandLine::settings>},
    {"--screenshot", "", Text<&CommandLine::screenshot>},
};

}  // namespace

std::string CommandLine::Usage() {
    return "Usage: letterfall [flags]\n"
           "  --help                 show this text\n"
           "  --headless             run without a window (offscreen rendering, no audio device)\n"
           "  --seconds N            run N seconds of game time, then exit\n"
           "  --resources DIR        resource folder (default: the one the build was made from)\n"
           "  --save PATH            save file (default: $XDG_DATA_HOME/letterfall/save.db)\n"
           "  --settings PATH        settings file (default: $XDG_CONFIG_HOME/letterfall/settings.json)\n"
           "  --seed N               seed of the random generator\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  start the local clock at this moment\n"
           "  --autoplay N           a bot plays N levels through the real input path\n"
           "  --level N              start directly in level N\n"
           "  --edit-map N           the map authoring tool on map N (drag, add, delete markers; S writes)\n"
           "  --driver               automation: JSON commands on stdin, answers on stdout\n"
           "  --screenshot FILE      write a PNG screenshot after --seconds\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool switched = false;
        for (const auto& [name, field] : kSwitches)
            if (a == name) cl.*field = switched = true;
        if (switched) continue;
        const ValueFlag* flag = nullptr;
        for (const ValueFlag& f : kValueFlags)
            if (a == f.name) flag = &f;
        if (!flag) {
            error = "unknown flag \"" + a + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: in "--save --help" the text "--help"
        // becomes the save path.
        const std::string& value = args[++i];
        if (!flag->read(cl, value)) {
            error = a + " needs " + flag->needs + ", not \"" + value + "\"";
            return std::nullopt;
        }
    }
    return cl;
}
