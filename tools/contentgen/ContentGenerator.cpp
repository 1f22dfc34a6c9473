/*
 * Produces the whole content set in memory from the word sources and a seed. The lexicon is loaded
 * first and then passed to generation, which builds the normal levels, the challenge pools and the
 * maps, gathers the words they use for the translations, and stores each file's text under its
 * path. Failure is reported by an empty optional, with a message if the caller gave a place for
 * it. A separate report averages the finished levels in bands, to show how difficulty develops.
 */
#include "tools/contentgen/ContentGenerator.h"

#include <algorithm>
#include <cstdio>

#include "tools/contentgen/BonusFinder.h"
#include "tools/contentgen/Catalogue.h"
#include "tools/contentgen/JsonText.h"
#include "tools/contentgen/LangTable.h"
#include "tools/contentgen/MapBuilder.h"
#include "tools/contentgen/TranslationBuilder.h"

namespace contentgen {

// Loads the sources in order and stops at the first that fails. The dictionary has to come before
// WordNet, whose loader is given a test for whether a lemma is in it. All three are then merged by
// Lexicon::Build, which also receives the notes pointer.
std::optional<Lexicon> ContentGenerator::LoadLexicon(const SourcePaths& paths, std::string* error,
                                                     std::vector<std::string>* notes) {
    auto dictionary = Lexicon::LoadDictionary(paths.dictionary);
    if (!dictionary) {
        if (error) *error = "cannot read the word list " + paths.dictionary;
        return std::nullopt;
    }
    auto lists = WordLists::Load(paths.lists, error);
    if (!lists) return std::nullopt;
    auto wordNet = WordNet::Load(
        paths.wordNet, [&](std::string_view lemma) { return dictionary->contains(lemma); }, error);
    if (!wordNet) return std::nullopt;
    return Lexicon::Build(*dictionary, *wordNet, *lists, notes);
}

// Writes one record per level. The outer index of level.balls runs parallel to level.words, so
// both must have the same length and order.
std::string ContentGenerator::LevelFile(const std::vector<GeneratedLevel>& levels) {
    std::vector<JsonText::Json> records;
    for (const GeneratedLevel& level : levels) {
        JsonText::Json j = JsonText::Json::object();
        j["title"] = level.title;
        j["words"] = level.words;
        JsonText::Json details = JsonText::Json::object();
        for (std::size_t i = 0; i < level.words.size(); ++i) {
            JsonText::Json balls = JsonText::Json::array();
            for (const Ball& ball : level.balls[i]) balls.push_back({{"cr", ball.cr}, {"size", ball.size}});
            // Keyed by the word itself, so the words of a level must differ; a repeated one would
            // overwrite the earlier entry.
            details[level.words[i]] = balls;
        }
        j["details"] = details;
        j["storages"] = level.storages;
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

// Makes a text table with one row per band of levels. The band must be positive, as it is the
// loop's step, and the levels must hold words and balls, as their totals are divisors.
std::string ContentGenerator::Report(const GeneratedContent& content, const Lexicon& lexicon, int band) {
    std::string out =
        "levels   | words/level | letters/word | balls/level | multi-letter balls | top 5000 | top 10000 | "
        "bonus/level\n";
    out +=
        "---------|-------------|--------------|-------------|--------------------|----------|-----------|---"
        "---------\n";
    const auto& levels = content.levels;
    for (std::size_t start = 0; start < levels.size(); start += static_cast<std::size_t>(band)) {
        const std::size_t end = std::min(levels.size(), start + static_cast<std::size_t>(band));
        double words = 0, letters = 0, balls = 0, multi = 0, top5 = 0, top10 = 0, bonus = 0;
        for (std::size_t i = start; i < end; ++i) {
            const GeneratedLevel& level = levels[i];
            words += static_cast<double>(level.words.size());
            bonus += static_cast<double>(level.storages.size());
            for (const std::string& word : level.words) {
                letters += static_cast<double>(word.size());
                std::string lower = word;
                // Plain offset arithmetic, right for A to Z only, so level words have to be upper
                // case. The lexicon is looked up in lower case.
                for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
                const Word* entry = lexicon.Find(lower);
                const int rank = entry && entry->rank > 0 ? entry->rank : LevelBuilder::kUnrankedRank;
                // The comparison adds 1 or 0. Rank 3200 counts in both columns, rank 7000 just in
                // the second.
                top5 += rank <= 5000;
                top10 += rank <= 10000;
            }
            for (const auto& wordBalls : level.balls)
                for (const Ball& ball : wordBalls) {
                    balls += 1;
                    multi += ball.cr.size() > 1;
                }
        }
        // The last band may be short, so averages use its real size: 250 levels in bands of 100
        // end with a row for 201-250, divided by 50.
        const double n = static_cast<double>(end - start);
        char line[200];
        std::snprintf(line, sizeof line,
                      "%3zu-%-4zu | %11.2f | %12.2f | %11.1f | %17.0f%% | %7.0f%% | %8.0f%% | %11.1f\n",
                      start + 1, end, words / n, letters / words, balls / n, 100 * multi / balls,
                      100 * top5 / words, 100 * top10 / words, bonus / n);
        out += line;
    }
    return out;
}

// The same lexicon and seed are meant to give the same content, so each part draws from its own
// fork of the master generator. Levels come before maps and translations, which depend on their
// number and their words.
std::optional<GeneratedContent> ContentGenerator::Generate(const Lexicon& lexicon, std::uint64_t seed,
                                                           std::string* error) {
    // The score turns the rank round: rank 1 scores kEverydayRank, and rank kEverydayRank scores
    // 1. It must not fall below 0, because BonusFinder reads a negative score as no word.
    std::map<std::string, int, std::less<>> bonusScores;
    // Every everyday word counts; the more frequent, the higher it is listed.
    for (const auto& [text, word] : lexicon.Words())
        if (word.everyday)
            bonusScores.emplace(LevelBuilder::Upper(text), Lexicon::kEverydayRank + 1 - word.rank);
    const BonusFinder bonus(bonusScores);

    GeneratedContent content;
    Rng master(seed);
    {
        Rng rng = master.Fork(1);
        LevelBuilder builder(lexicon, bonus);
        content.levels = builder.Build(
            DifficultyCurve::kNormalLevels, [](int i) { return DifficultyCurve::Normal(i + 1); }, rng);
        // A short result counts as failure, so no partial content is returned.
        if (static_cast<int>(content.levels.size()) < DifficultyCurve::kNormalLevels) {
            if (error)
                *error =
                    "the word pool filled only " + std::to_string(content.levels.size()) + " normal levels";
            return std::nullopt;
        }
    }
    for (int pool = 0; pool < DifficultyCurve::kPools; ++pool) {
        // Pool 0 forks with 10, pool 1 with 11 and so on, apart from the 1 of the normal levels
        // and the 30 of the maps.
        Rng rng = master.Fork(10 + static_cast<std::uint64_t>(pool));
        LevelBuilder builder(lexicon, bonus);
        auto& levels = content.pools[static_cast<std::size_t>(pool)];
        levels = builder.Build(
            DifficultyCurve::kChallengeLevels, [pool](int) { return DifficultyCurve::Challenge(pool); }, rng);
        if (static_cast<int>(levels.size()) < DifficultyCurve::kChallengeLevels) {
            if (error)
                *error = "the word pool filled only " + std::to_string(levels.size()) + " levels of pool " +
                         std::to_string(pool + 1);
            return std::nullopt;
        }
    }

    {
        // Forked after the level streams, so the maps never shift the levels.
        Rng rng = master.Fork(30);
        content.maps = MapBuilder::Build(static_cast<int>(content.levels.size()), rng);
    }

    std::set<std::string> targets, bonusWords;
    // The pack each target first appears under decides which of its senses is shown first.
    std::map<std::string, std::string> themeOf;
    auto collect = [&](const std::vector<GeneratedLevel>& levels) {
        for (const GeneratedLevel& level : levels) {
            targets.insert(level.words.begin(), level.words.end());
            // emplace keeps the first title stored for a word and ignores later ones, so the order
            // of the collect calls below matters.
            for (const std::string& word : level.words) themeOf.emplace(word, level.title);
            bonusWords.insert(level.storages.begin(), level.storages.end());
        }
    };
    // Normal levels go first: a target used both there and in a pool keeps the title of its normal
    // level.
    collect(content.levels);
    for (const auto& levels : content.pools) collect(levels);

    // The maps were planned from this same count, so the map number in the configuration and the
    // map files start from one figure.
    const int levelCount = static_cast<int>(content.levels.size());
    auto& files = content.files;
    files[kLevelFile] = LevelFile(content.levels);
    for (std::size_t pool = 0; pool < content.pools.size(); ++pool)
        files[kPoolFiles[pool]] = LevelFile(content.pools[pool]);
    files[kTranslationFile] = TranslationBuilder::File(lexicon, targets, bonusWords, themeOf);
    files["Json/Configurer.json"] = Catalogue::Configurer(levelCount);
    files["Json/Stores.json"] = Catalogue::Stores();
    files["Json/sandbox_store.json"] = Catalogue::SandboxStore();
    files["Json/SignIn.json"] = Catalogue::SignIn();
    files["Json/Turntable.json"] = Catalogue::Turntable();
    files["Json/cfg_theme.json"] = Catalogue::Themes();
    files["Json/map_info.json"] = MapBuilder::MapInfoFile(content.maps);
    // Each planned map gets a file of its own, with the path derived from its id, so ids must be
    // unique or one map would replace another.
    for (const PlannedMap& map : content.maps) files[MapBuilder::MapPath(map.id)] = MapBuilder::MapFile(map);
    files["Json/CfgMaps/FlowersOutPut.json"] = MapBuilder::FlowersOutPutFile(content.maps);
    files["Json/cfg_flower.json"] = MapBuilder::FlowerFile();
    files["Json/cfbt_notification.json"] = Catalogue::Notifications();
    files["Json/cfbt_notificationMessage.json"] = Catalogue::NotificationMessages();
    files["Json/cf_lang.json"] = LangTable::File();
    return content;
}

}  // namespace contentgen
