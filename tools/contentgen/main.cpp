// Regenerates every generated content file under Resources/Json/ from the system word list,
// the lexical database and the lists beside this file. From the repository root:
//
//   build/tools/contentgen/contentgen --seed 20261223 --out Resources
//
// The same seed gives byte-identical files. Options: --dict FILE (word list), --wordnet DIR,
// --lists DIR (blocklist.txt, allowlist.txt, bonuswords.txt), --notes (print dropped allow-list
// words), --summary (print the levels), --report (print the statistics per ten levels).
//
// With --map-drafts DIR only the map files are written (the layouts Json/CfgMaps/Map{n}, their
// harvest summary, Json/map_info and Json/cfg_flower), each map with a draft of the map authoring
// tool (DIR/Map{n}.json, from letterfall --edit-map n) laid out after it. The levels do not
// depend on the maps, so they are left as they are.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "tools/contentgen/ContentGenerator.h"
#include "tools/contentgen/MapDrafts.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: contentgen --seed N --out RESOURCES_DIR [--dict FILE] [--wordnet DIR] [--lists DIR]"
                 " [--notes] [--summary] [--report]\n"
                 "       contentgen --seed N --out RESOURCES_DIR --map-drafts DIR\n");
}

void PrintSummary(const contentgen::GeneratedContent& content) {
    auto print = [](const char* name, const std::vector<contentgen::GeneratedLevel>& levels) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto& level = levels[i];
            std::printf("%s %zu [%s] balls=%zu:", name, i + 1, level.title.c_str(), level.BallCount());
            for (std::size_t w = 0; w < level.words.size(); ++w) {
                std::printf(" ");
                for (std::size_t b = 0; b < level.balls[w].size(); ++b)
                    std::printf("%s%s", b ? "-" : "", level.balls[w][b].cr.c_str());
            }
            std::printf("  | bonus %zu\n", level.storages.size());
        }
    };
    print("level", content.levels);
    for (std::size_t p = 0; p < content.pools.size(); ++p)
        print(("pool" + std::to_string(p + 1)).c_str(), content.pools[p]);
}

bool WriteFiles(const std::map<std::string, std::string>& files, const std::string& out) {
    for (const auto& [path, text] : files) {
        std::filesystem::path file = std::filesystem::path(out) / path;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!stream) {
            std::fprintf(stderr, "contentgen: cannot write %s\n", file.string().c_str());
            return false;
        }
    }
    return true;
}

int WriteMapsFromDrafts(const std::string& folder, std::uint64_t seed, const std::string& out) {
    std::string error;
    auto drafts = contentgen::MapDrafts::LoadFolder(folder, &error);
    auto files = drafts ? contentgen::MapDrafts::Files(contentgen::DifficultyCurve::kNormalLevels, seed,
                                                       *drafts, &error)
                        : std::nullopt;
    if (!files) {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    if (!WriteFiles(*files, out)) return 1;
    std::printf("contentgen: wrote %zu map files (%zu maps from drafts) to %s\n", files->size(),
                drafts->size(), out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    contentgen::SourcePaths paths;
#ifdef CONTENTGEN_LISTS_DIR
    paths.lists = CONTENTGEN_LISTS_DIR;
#endif
    std::optional<std::uint64_t> seed;
    std::string out;
    std::optional<std::string> mapDrafts;
    bool notes = false, summary = false, report = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--seed" && (v = value())) {
            seed = std::strtoull(v, nullptr, 10);
        } else if (arg == "--out" && (v = value())) {
            out = v;
        } else if (arg == "--dict" && (v = value())) {
            paths.dictionary = v;
        } else if (arg == "--wordnet" && (v = value())) {
            paths.wordNet = v;
        } else if (arg == "--lists" && (v = value())) {
            paths.lists = v;
        } else if (arg == "--map-drafts" && (v = value())) {
            mapDrafts = v;
        } else if (arg == "--notes") {
            notes = true;
        } else if (arg == "--summary") {
            summary = true;
        } else if (arg == "--report") {
            report = true;
        } else {
            Usage();
            return 2;
        }
    }
    if (!seed || out.empty()) {
        Usage();
        return 2;
    }

    std::string error;
    if (mapDrafts) return WriteMapsFromDrafts(*mapDrafts, *seed, out);
    std::vector<std::string> dropped;
    auto lexicon = contentgen::ContentGenerator::LoadLexicon(paths, &error, &dropped);
    if (!lexicon) {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    if (notes)
        for (const std::string& line : dropped) std::fprintf(stderr, "note: %s\n", line.c_str());
    auto content = contentgen::ContentGenerator::Generate(*lexicon, *seed, &error);
    if (!content) {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    if (!WriteFiles(content->files, out)) return 1;
    if (summary) PrintSummary(*content);
    if (report) std::printf("%s", contentgen::ContentGenerator::Report(*content, *lexicon).c_str());
    std::printf(
        "contentgen: wrote %zu files (%zu levels, %zu + %zu + %zu challenge levels, %zu maps) to %s\n",
        content->files.size(), content->levels.size(), content->pools[0].size(), content->pools[1].size(),
        content->pools[2].size(), content->maps.size(), out.c_str());
    return 0;
}
