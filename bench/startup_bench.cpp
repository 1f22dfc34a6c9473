// Start-up time: from nothing to the loading screen's first drawn frame (content decoded,
// save restored, first screen and loading screen built and drawn, headless; the translation
// table is decoded on a worker meanwhile and is timed apart), against a bare nlohmann parse of
// the same content files, the translation file included. Prints the median of several cold starts, and the
// cost of the content checker's rules that start-up runs (part of the start-up figure).
// Also the time from nothing until the map is shown: the loading screen runs its frames (as fast
// as the machine ticks them, one sixtieth of a second of game time each) until it hands over.
// Then the same at 300 and 1200 levels (the shipped levels cycled, in a resource folder that
// links to the shipped one for everything else), so the growth with content is tracked.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameContext.h"
#include "config/ContentCheck.h"
#include "config/ContentReader.h"
#include "config/ContentRules.h"
#include "config/ContentValidator.h"
#include "config/TranslationReader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Lang.h"
#include "foundation/LoadMgr.h"
#include "foundation/SceneMgr.h"
#include "layouts/Layouts.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double BareParse(const std::filesystem::path& root) {
    auto start = Clock::now();
    size_t values = 0;
    // Start-up's content files and its language table.
    std::vector<std::string> files;
    for (const auto& file : ContentReader::Files()) files.emplace_back(file.sPath);
    files.push_back(Lang::PATH);
    for (const std::string& name : files) {
        std::ifstream in(root / (name + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto json = nlohmann::json::parse(text.str(), nullptr, false);
        values += json.size();
    }
    double ms = Ms(Clock::now() - start);
    if (values == 0) std::fprintf(stderr, "no content parsed\n");
    return ms;
}

size_t LevelCount(const std::filesystem::path& root) {
    std::ifstream in(root / "Json" / "cfg_level.json", std::ios::binary);
    auto levels = nlohmann::json::parse(in, nullptr, false);
    return levels.is_array() ? levels.size() : 0;
}

// A resource folder like the shipped one whose level list holds `levels` levels, the shipped
// ones over and over; everything else links to the shipped files.
std::filesystem::path CycledRoot(const std::filesystem::path& shipped, int levels) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("startup_bench-" + std::to_string(levels) + "-" +
                                                 std::to_string(static_cast<long>(::getpid())));
    fs::remove_all(root);
    fs::create_directories(root / "Json");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Json")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "Json")) {
        if (entry.path().filename() == "cfg_level.json") continue;
        const fs::path link = root / "Json" / entry.path().filename();
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), link);
        else
            fs::create_symlink(entry.path(), link);
    }
    std::ifstream in(shipped / "Json" / "cfg_level.json", std::ios::binary);
    nlohmann::ordered_json source = nlohmann::ordered_json::parse(in, nullptr, false);
    nlohmann::ordered_json cycled = nlohmann::ordered_json::array();
    for (int i = 0; i < levels && source.is_array() && !source.empty(); ++i)
        cycled.push_back(source[static_cast<size_t>(i) % source.size()]);
    std::ofstream(root / "Json" / "cfg_level.json", std::ios::binary) << cycled.dump();
    return root;
}

// The game's first screen under the runtime's root, which reads the content; a content error
// ends the bench.
std::shared_ptr<engine::Node> BuildFirstScreen() {
    auto first = engine::Templates::Build("Main");
    first->SetParent(engine::Runtime::Instance().Root(), false);
    if (InitBaseData::LoadError()) {
        std::fprintf(stderr, "content error: %s\n", InitBaseData::LoadError()->Message().c_str());
        std::exit(1);
    }
    return first;
}

// One start on the content under `root`, which must hold `levels` levels.
double ColdStart(engine::Window& window, const std::filesystem::path& root, size_t levels) {
    auto start = Clock::now();
    // A fresh game context for each start, as a new process has; like the game's --resources,
    // the folder is named to the context before anything is read.
    GameContext context(GameContext::Storage::InMemory);
    engine::Resources::SetRoot(root);
    engine::Renderer renderer(window.SdlRenderer());
    auto first = BuildFirstScreen();
    engine::Runtime::Instance().Tick(1.0f / 60.0f);  // the loading screen comes up
    renderer.Draw();
    double ms = Ms(Clock::now() - start);
    if (Global::ltLevels().size() != levels) {
        std::fprintf(stderr, "start-up read %zu levels from %s, not %zu\n", Global::ltLevels().size(),
                     root.string().c_str(), levels);
        std::exit(1);
    }
    // The scene holds the renderer's textures: it goes before the renderer does.
    first.reset();
    engine::Runtime::Instance().DestroyScene();
    return ms;
}

// One start on the shipped content, ticked until the loading screen has handed over to the map
// and the map's first frame is drawn: the milliseconds.
double ColdStartToMap(engine::Window& window, const std::filesystem::path& root) {
    auto start = Clock::now();
    GameContext context(GameContext::Storage::InMemory);
    engine::Resources::SetRoot(root);
    engine::Renderer renderer(window.SdlRenderer());
    auto first = BuildFirstScreen();
    // The map's own progress takes a second of game time; far more frames mean it never came.
    constexpr int kMaxFrames = 600;
    int frames = 0;
    while (!SceneMgr::sCurSceneName().starts_with("MapScene") && frames++ < kMaxFrames) {
        engine::Runtime::Instance().Tick(1.0f / 60.0f);
        if (frames == 1) renderer.Draw();  // the loading screen's first frame, as a window shows it
    }
    if (frames > kMaxFrames || InitBaseData::LoadError()) {
        std::fprintf(stderr, "the map was not shown after %d frames\n", kMaxFrames);
        std::exit(1);
    }
    renderer.Draw();
    double ms = Ms(Clock::now() - start);
    first.reset();
    engine::Runtime::Instance().DestroyScene();
    return ms;
}

// The content checker's rules that start-up runs, each timed alone over the shipped content
// (decoded once beforehand); the median of `runs` in milliseconds, by rule name.
std::vector<std::pair<std::string, double>> StartUpRules(int runs) {
    ContentCheck decoded(engine::Resources::Root());
    ContentRules::ReadFiles(decoded);
    std::vector<std::pair<std::string, double>> costs;
    const ContentValidator validator = ContentValidator::StartUp();
    for (const auto& [name, rule] : validator.Rules()) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            ContentCheck check(decoded.Root());
            check.content = decoded.content;
            auto start = Clock::now();
            rule(check);
            times.push_back(Ms(Clock::now() - start));
            if (!check.Violations().empty()) {
                std::fprintf(stderr, "the shipped content breaks %s: %s\n", name.c_str(),
                             check.Violations().front().Message().c_str());
                std::exit(1);
            }
        }
        costs.emplace_back(name, Median(times));
    }
    return costs;
}

// The translation table's decoding, which start-up leaves to a worker thread while the loading
// screen runs (not part of the first frame): the median of `runs` in milliseconds.
double TranslationDecode(int runs) {
    const auto text = ContentReader::LoadText(ContentReader::kTranslationFile);
    if (!text) {
        std::fprintf(stderr, "%s\n", text.Error().Message().c_str());
        std::exit(1);
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        auto table = TranslationReader::Decode(std::string(ContentReader::kTranslationFile), text.Value());
        times.push_back(Ms(Clock::now() - start));
        if (!table || table.Value().dictWords.empty()) {
            std::fprintf(stderr, "the translation file does not decode\n");
            std::exit(1);
        }
    }
    return Median(times);
}

// Start-up's checks of the labels' font and the atlases (no picture decoded): the median of
// `runs` in milliseconds.
double PictureChecks(int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        bool ok = engine::FontCache::CheckFontFile(engine::FontCache::RegularFile()).empty();
        for (auto atlas : LoadMgr::kAtlases) ok = ok && !LoadMgr::CheckAtlas(atlas);
        times.push_back(Ms(Clock::now() - start));
        if (!ok) {
            std::fprintf(stderr, "the font or an atlas is unusable\n");
            std::exit(1);
        }
    }
    return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    engine::Log::SetEcho(false);
    // The window's and the checks' engine; each cold start makes a game context of its own.
    engine::EngineContext engineContext(engine::EngineContext::Storage::InMemory);
    auto window = engine::Window::Open(engine::Window::Options::Headless());
    if (!window) return 1;
    engine::AudioDevice::OpenNull();
    const std::filesystem::path shipped = engine::Resources::Root();
    const size_t shippedLevels = LevelCount(shipped);
    std::vector<double> starts, parses;
    for (int i = 0; i < runs; ++i) {
        starts.push_back(ColdStart(*window, shipped, shippedLevels));
        parses.push_back(BareParse(shipped));
    }
    double start = Median(starts), parse = Median(parses);
    std::vector<double> toMap;
    for (int i = 0; i < runs; ++i) toMap.push_back(ColdStartToMap(*window, shipped));
    const double map = Median(toMap);
    const auto rules = StartUpRules(runs);
    double rulesTotal = 0;
    for (const auto& [name, ms] : rules) rulesTotal += ms;
    const double pictures = PictureChecks(runs);
    const double translation = TranslationDecode(runs);

    // The scaling rows, each against the bare parse of its own files.
    struct Row {
        int levels;
        double start, parse;
    };
    std::vector<Row> rows;
    for (int levels : {300, 1200}) {
        const std::filesystem::path root = CycledRoot(shipped, levels);
        std::vector<double> s, p;
        for (int i = 0; i < runs; ++i) {
            s.push_back(ColdStart(*window, root, static_cast<size_t>(levels)));
            p.push_back(BareParse(root));
        }
        rows.push_back({levels, Median(s), Median(p)});
        std::filesystem::remove_all(root);
    }
    std::printf("start-up to the loading screen's first frame: %.1f ms (median of %d)\n", start, runs);
    std::printf("bare nlohmann parse of the same content files: %.1f ms\n", parse);
    std::printf("ratio start-up / bare parse: %.2f\n", parse > 0 ? start / parse : 0.0);
    std::printf("start-up until the map is shown (loading screen ticked as fast as it runs): %.1f ms\n", map);
    std::printf("content checker's start-up rules, inside the start-up above: %.2f ms\n", rulesTotal);
    for (const auto& [name, ms] : rules) std::printf("  %-16s %.3f ms\n", name.c_str(), ms);
    std::printf("font and atlas checks, inside the start-up above: %.3f ms\n", pictures);
    std::printf("translation table decoded on its worker, outside the first frame: %.2f ms\n", translation);
    // Machine-readable figures for scripts/bench: "BENCH name value unit".
    std::printf("BENCH startup.first_frame %.2f ms\n", start);
    std::printf("BENCH startup.bare_json_parse %.2f ms\n", parse);
    std::printf("BENCH startup.ratio_startup_parse %.3f ratio\n", parse > 0 ? start / parse : 0.0);
    std::printf("BENCH startup.until_map_shown %.2f ms\n", map);
    std::printf("BENCH startup.content_rules %.3f ms\n", rulesTotal);
    std::printf("BENCH startup.picture_checks %.3f ms\n", pictures);
    std::printf("BENCH startup.translation_decode_on_worker %.2f ms\n", translation);
    std::printf("scaling with the level count (shipped levels cycled), median of %d:\n", runs);
    std::printf("%8s %14s %14s %8s\n", "levels", "start-up ms", "bare parse ms", "ratio");
    for (const Row& row : rows) {
        std::printf("%8d %14.1f %14.1f %8.2f\n", row.levels, row.start, row.parse,
                    row.parse > 0 ? row.start / row.parse : 0.0);
        std::printf("BENCH startup.scale_%d_levels_first_frame %.2f ms\n", row.levels, row.start);
        std::printf("BENCH startup.scale_%d_levels_bare_parse %.2f ms\n", row.levels, row.parse);
    }
    return 0;
}
