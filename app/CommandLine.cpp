#include "app/CommandLine.h"

#include <charconv>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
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
           "  --challenge            start directly in today's next daily challenge\n"
           "  --edit-map N           the map authoring tool on map N (drag, add, delete markers; S writes)\n"
           "  --driver               automation: JSON commands on stdin, answers on stdout\n"
           "  --screenshot FILE      write a PNG screenshot after --seconds\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--driver") {
            cl.driver = true;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, s) || !(s >= 0)) {
                error = "--seconds needs a number of seconds, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.seconds = s;
        } else if (a == "--autoplay") {
            int n;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--autoplay needs a positive number of levels, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.autoplay = n;
        } else if (a == "--level") {
            int n;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--level needs a level number from 1, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.level = n;
        } else if (a == "--challenge") {
            cl.challenge = true;
        } else if (a == "--edit-map") {
            int n;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--edit-map needs a map number from 1, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.editMap = n;
        } else if (a == "--seed") {
            uint64_t n;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n)) {
                error = "--seed needs a non-negative integer, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.seed = n;
        } else if (a == "--clock") {
            if (!value(v)) return std::nullopt;
            cl.clock = v;
        } else if (a == "--resources") {
            if (!value(v)) return std::nullopt;
            cl.resources = v;
        } else if (a == "--save") {
            if (!value(v)) return std::nullopt;
            cl.save = v;
        } else if (a == "--settings") {
            if (!value(v)) return std::nullopt;
            cl.settings = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            cl.screenshot = v;
        } else {
            error = "unknown flag \"" + a + "\"";
            return std::nullopt;
        }
    }
    return cl;
}
