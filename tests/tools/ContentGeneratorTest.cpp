/*
 * Builds the whole content set once from a fixed seed and holds it to the rules that the levels,
 * pools and catalogues must keep. Suite setup loads the lexicon, generates from it and then loads
 * the word lists. The results sit in static pointers that the tests read and suite teardown frees.
 * Per-test setup decides whether a test is skipped, failed or run. Some tests look at the
 * generated structures directly, while others decode the generated text, so both the generator and
 * its written files are covered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "config/ContentReader.h"
#include "config/RewardString.h"
#include "tools/contentgen/BallSplitter.h"
#include "tools/contentgen/BonusFinder.h"
#include "tools/contentgen/ContentGenerator.h"

using namespace contentgen;

namespace {

// The seed the shipped content was generated with (see tools/contentgen/main.cpp).
constexpr std::uint64_t kShippedSeed = 20261223;

// Generates the content once for the whole suite from the system word list and lexical database;
// the tests are skipped on a machine without them.
class ContentGeneratorTest : public ::testing::Test {
protected:
    // Ends in one of three states that SetUp tells apart. Missing sources leave content_ null and
    // loadError_ empty, a failed step fills loadError_, and success sets content_.
    static void SetUpTestSuite() {
        SourcePaths paths;
        paths.lists = CONTENTGEN_LISTS_DIR;
        if (!std::filesystem::exists(paths.dictionary) || !std::filesystem::exists(paths.wordNet)) return;
        std::string error;
        // The optional itself lives on the heap, so one star gives the optional and two give the
        // Lexicon. It stays allocated when loading fails, and teardown frees it.
        lexicon_ = new std::optional<Lexicon>(ContentGenerator::LoadLexicon(paths, &error));
        if (!*lexicon_) {
            loadError_ = error;
            return;
        }
        auto content = ContentGenerator::Generate(**lexicon_, kShippedSeed, &error);
        if (!content) {
            loadError_ = error;
            return;
        }
        content_ = new GeneratedContent(std::move(*content));
        // Loaded only once generation has succeeded. A failure here leaves an empty optional and
        // does not reach loadError_, so a test that uses lists_ has to check both the pointer and
        // the optional.
        lists_ = new std::optional<WordLists>(WordLists::Load(paths.lists, &error));
    }
    // Works after any early return from setup, since deleting a null pointer does nothing. The
    // pointers are cleared so that none is left pointing at freed data.
    static void TearDownTestSuite() {
        delete content_;
        delete lexicon_;
        delete lists_;
        content_ = nullptr;
        lexicon_ = nullptr;
        lists_ = nullptr;
    }

    // A fatal failure or a skip here keeps the test body from running. That is what lets Content()
    // and Lex() dereference their pointers without a check.
    void SetUp() override {
        if (!content_ && loadError_.empty()) GTEST_SKIP() << "no system word list or lexical database";
        ASSERT_TRUE(loadError_.empty()) << loadError_;
    }

    static const GeneratedContent& Content() { return *content_; }
    static const Lexicon& Lex() { return **lexicon_; }

    // Every level of every file, with a name for messages.
    static std::vector<std::pair<std::string, const GeneratedLevel*>> AllLevels() {
        // The pointers lead into content_, so they hold until suite teardown. Names count from
        // one: index 0 of the first pool is "pool 1 level 1".
        std::vector<std::pair<std::string, const GeneratedLevel*>> out;
        for (std::size_t i = 0; i < Content().levels.size(); ++i)
            out.emplace_back("level " + std::to_string(i + 1), &Content().levels[i]);
        for (std::size_t p = 0; p < Content().pools.size(); ++p)
            for (std::size_t i = 0; i < Content().pools[p].size(); ++i)
                out.emplace_back("pool " + std::to_string(p + 1) + " level " + std::to_string(i + 1),
                                 &Content().pools[p][i]);
        return out;
    }

    static ContentReader::Json Parsed(const std::string& path) {
        // A path that was not generated makes at() throw, which fails the test at once.
        const std::string& text = Content().files.at(path);
        auto json = ContentReader::Parse(path, text);
        // A fatal assertion can only be used in a function returning void, so a parse failure is
        // recorded here and an empty Json handed back.
        EXPECT_TRUE(json.Ok()) << path << ": " << (json.Ok() ? "" : json.Error().Message());
        return json.Ok() ? json.Value() : ContentReader::Json();
    }

    // Decodes a generated file with the game's own reader; no unknown or missing member allowed.
    template <class T>
    static T Decoded(const std::string& path) {
        // Decoding can succeed and still leave notes, so each note is turned into a failure of its
        // own.
        ContentReader::Notes notes;
        auto result = ContentReader::Decode<T>(path, Parsed(path), &notes);
        EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.Error().Message());
        for (const ContentError& note : notes) ADD_FAILURE() << note.Message();
        // After a failed decode the caller gets an empty T and carries on. Callers that index the
        // result therefore assert its size or that it is not empty first.
        return result.Ok() ? result.Value() : T{};
    }

    // Static because googletest creates a new fixture object for each test, while the generated
    // content has to outlive them all.
    static inline GeneratedContent* content_ = nullptr;
    static inline std::optional<Lexicon>* lexicon_ = nullptr;
    static inline std::optional<WordLists>* lists_ = nullptr;
    static inline std::string loadError_;
};

// An empty list gives 0 instead of dividing by zero. The 0.0 start value makes the sum run in
// double.
double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

}  // namespace

TEST_F(ContentGeneratorTest, OneSeedGivesTheSameBytesAndAnotherSeedOtherLevels) {
    std::string error;
    // Reuses the loaded lexicon, so this covers the repeatability of generation, not of loading.
    auto again = ContentGenerator::Generate(Lex(), kShippedSeed, &error);
    ASSERT_TRUE(again.has_value()) << error;
    ASSERT_EQ(again->files.size(), Content().files.size());
    // With equal file counts, finding each path in the second run proves that both runs wrote the
    // same set of paths. Comparing inside EXPECT_TRUE keeps whole files out of the failure
    // message.
    for (const auto& [path, text] : Content().files) EXPECT_TRUE(again->files.at(path) == text) << path;

    // Even a seed one higher must change the level file. The other files are not compared, as they
    // need not depend on the seed.
    auto other = ContentGenerator::Generate(Lex(), kShippedSeed + 1, &error);
    ASSERT_TRUE(other.has_value()) << error;
    EXPECT_NE(other->files.at(ContentGenerator::kLevelFile),
              Content().files.at(ContentGenerator::kLevelFile));
}

TEST_F(ContentGeneratorTest, ShippedContentIsWhatTheSeedGenerates) {
    // Someone changed the lists or the generator without regenerating, or edited a file by hand.
    const std::filesystem::path root = LETTERFALL_RESOURCES_DIR;
    // Goes by the generated paths, so an extra file in the resources directory goes unnoticed.
    // Binary mode prevents newline translation, which would break the byte comparison.
    for (const auto& [path, text] : Content().files) {
        std::ifstream in(root / path, std::ios::binary);
        ASSERT_TRUE(in) << "missing " << path;
        std::ostringstream shipped;
        shipped << in.rdbuf();
        EXPECT_TRUE(shipped.str() == text) << path << " differs from a fresh run; regenerate the content";
    }
}

TEST_F(ContentGeneratorTest, BallsSpellEachWordAndFitTheField) {
    for (const auto& [name, level] : AllLevels()) {
        // balls[w] holds the balls of words[w], so the lengths must agree before the loop below
        // indexes both.
        ASSERT_EQ(level->words.size(), level->balls.size()) << name;
        // The set drops repeats, so a smaller size means that a level uses the same target twice.
        std::set<std::string> distinct(level->words.begin(), level->words.end());
        EXPECT_EQ(distinct.size(), level->words.size()) << name;
        for (std::size_t w = 0; w < level->words.size(); ++w) {
            std::string spelled;
            for (const Ball& ball : level->balls[w]) {
                // Joining the ball texts in stored order must give the word back, so their order
                // within a word matters.
                spelled += ball.cr;
                EXPECT_GE(ball.size, 90) << name;
                EXPECT_LE(ball.size, 170) << name;
            }
            EXPECT_EQ(spelled, level->words[w]) << name;
            EXPECT_LE(level->balls[w].size(), BallSplitter::kMaxBalls) << name;
            EXPECT_GE(level->words[w].size(), 3u) << name;
            EXPECT_LE(level->words[w].size(), 8u) << name;
        }
    }
}

TEST_F(ContentGeneratorTest, BonusWordsAreEveryEverydayWordTheBallsSpellAndNoTarget) {
    // Lexicon keys are lower case while levels and balls are upper case, hence the conversion
    // before comparing.
    std::vector<std::string> everyday;
    for (const auto& [text, word] : Lex().Words())
        if (word.everyday) everyday.push_back(LevelBuilder::Upper(text));
    // Guards the loops below: with few or no everyday words they would pass while checking almost
    // nothing.
    ASSERT_GT(everyday.size(), 10000u);
    std::size_t total = 0;
    for (const auto& [name, level] : AllLevels()) {
        // Balls of all targets go into one list, because a bonus word may mix balls from different
        // targets.
        std::vector<std::string> balls;
        for (const auto& word : level->balls)
            for (const Ball& ball : word) balls.push_back(ball.cr);
        // No cap: every everyday word the balls spell counts, and nothing else does.
        std::set<std::string> accepted(level->storages.begin(), level->storages.end());
        // Checks both directions at once: a spellable word must be accepted and an unspellable one
        // must not. Targets and words below the minimum length are left out, and the next loop
        // covers accepted words that are not in the everyday list.
        for (const std::string& word : everyday) {
            const bool target =
                std::find(level->words.begin(), level->words.end(), word) != level->words.end();
            if (target || word.size() < BonusFinder::kMinLetters) continue;
            EXPECT_EQ(accepted.contains(word), BonusFinder::Spellable(word, balls)) << name << " " << word;
        }
        for (const std::string& bonus : level->storages) {
            EXPECT_GE(bonus.size(), BonusFinder::kMinLetters) << name;
            EXPECT_TRUE(BonusFinder::Spellable(bonus, balls)) << name << " " << bonus;
            EXPECT_EQ(std::find(level->words.begin(), level->words.end(), bonus), level->words.end()) << name;
            std::string lower = bonus;
            // Shifts an upper case letter to lower case, for example 'C' - 'A' + 'a' gives 'c'. It
            // holds only for A to Z.
            for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
            ASSERT_NE(Lex().Find(lower), nullptr) << name << " " << bonus;
            EXPECT_TRUE(Lex().Find(lower)->everyday) << name << " " << bonus;
        }
        total += level->storages.size();
    }
    // Most levels offer a good handful.
    EXPECT_GT(total, AllLevels().size() * 10);
}

TEST_F(ContentGeneratorTest, NoBlockedWordAnywhere) {
    // The first operand tests the pointer, the second whether the optional holds lists.
    ASSERT_TRUE(lists_ && *lists_);
    for (const auto& [name, level] : AllLevels()) {
        std::vector<std::string> words = level->words;
        words.insert(words.end(), level->storages.begin(), level->storages.end());
        // Takes a copy, since the word is lowered in place for the lookup.
        for (std::string word : words) {
            for (char& c : word) c = static_cast<char>(c - 'A' + 'a');
            EXPECT_FALSE((*lists_)->Blocked(word)) << name << " " << word;
        }
    }
    // With an empty blocklist the loop above could pass without having tested anything.
    ASSERT_FALSE((*lists_)->Blocklist().empty());
}

TEST_F(ContentGeneratorTest, DifficultyRisesBandByBand) {
    const auto& levels = Content().levels;
    // Fatal, because the bands below index levels 0 to 299 directly.
    ASSERT_GE(levels.size(), 300u);
    ASSERT_EQ(levels[0].words.size(), 1u);
    EXPECT_EQ(levels[0].words[0].size(), 3u);
    // The index counts from zero, so this covers levels 2 to 15, and the messages print i + 1.
    for (std::size_t i = 1; i < 15; ++i) {
        EXPECT_GE(levels[i].words.size(), 2u) << i + 1;
        EXPECT_LE(levels[i].words.size(), 3u) << i + 1;
        for (const std::string& word : levels[i].words) EXPECT_LE(word.size(), 4u) << i + 1;
    }
    // Bands of 50 levels: the mean word count and the mean and longest word length never fall.
    double words = 0, letters = 0;
    std::size_t longest = 0;
    // Six bands, starting at 0, 50 and so on up to 250. Levels after the 300th take no part.
    for (std::size_t start = 0; start < 300; start += 50) {
        std::vector<double> counts, lengths;
        std::size_t bandLongest = 0;
        for (std::size_t i = start; i < start + 50; ++i) {
            counts.push_back(static_cast<double>(levels[i].words.size()));
            for (const std::string& word : levels[i].words) {
                lengths.push_back(static_cast<double>(word.size()));
                bandLongest = std::max(bandLongest, word.size());
            }
        }
        // Compares with the band before; the zero start values let the first band through. Lengths
        // are averaged over words, not levels, so a level with six words weighs six times as much
        // as one with a single word.
        EXPECT_GE(Mean(counts), words) << "band from level " << start + 1;
        EXPECT_GE(Mean(lengths), letters) << "band from level " << start + 1;
        EXPECT_GE(bandLongest, longest) << "band from level " << start + 1;
        words = Mean(counts);
        letters = Mean(lengths);
        longest = bandLongest;
    }
    // These variables now hold the last band, levels 251 to 300, which must average six words or
    // more and contain a word of exactly eight letters.
    EXPECT_GE(words, 6.0);
    EXPECT_EQ(longest, 8u);
}

TEST_F(ContentGeneratorTest, EachLevelKeepsToOneThemeAndPoolsMeetTheirBallMinimums) {
    for (const auto& [name, level] : AllLevels()) {
        for (std::string word : level->words) {
            for (char& c : word) c = static_cast<char>(c - 'A' + 'a');
            const Word* entry = Lex().Find(word);
            ASSERT_NE(entry, nullptr) << name << " " << word;
            EXPECT_TRUE(entry->target) << name << " " << word;
            // The level's title doubles as its theme name. The binary search relies on the themes
            // of a word being sorted; in an unsorted list it could miss one that is there.
            EXPECT_TRUE(std::binary_search(entry->themes.begin(), entry->themes.end(), level->title))
                << name << " " << word << " under " << level->title;
        }
    }
    for (std::size_t pool = 0; pool < Content().pools.size(); ++pool) {
        EXPECT_GE(Content().pools[pool].size(), 100u);
        // Each pool has its own minimum, found by the pool's index, and it applies to every level,
        // not to the average.
        for (const GeneratedLevel& level : Content().pools[pool])
            EXPECT_GE(level.BallCount(), DifficultyCurve::kPoolMinBalls[pool]) << "pool " << pool + 1;
    }
}

TEST_F(ContentGeneratorTest, LevelFilesDecodeWithTheGameReaderAndEveryTargetHasAnEntry) {
    std::vector<std::string> files = {ContentGenerator::kLevelFile};
    files.insert(files.end(), ContentGenerator::kPoolFiles.begin(), ContentGenerator::kPoolFiles.end());
    const ContentReader::Json translation = Parsed(ContentGenerator::kTranslationFile);
    const std::set<std::string> headings = {"noun", "verb", "adjective", "adverb"};
    for (const std::string& file : files) {
        std::vector<LevelData> levels = Decoded<std::vector<LevelData>>(file);
        // Also catches a failed decode, which comes back as an empty list and would otherwise skip
        // the checks below.
        ASSERT_FALSE(levels.empty()) << file;
        for (const LevelData& level : levels) {
            for (const std::string& word : level.words) {
                ASSERT_NE(level.details.Find(word), nullptr) << file << " " << word;
                // Checked before the lookup below, so translation[word] never meets a missing key.
                ASSERT_TRUE(translation.contains(word)) << file << " " << word;
                for (const auto& [heading, glosses] : translation[word].items()) {
                    EXPECT_TRUE(headings.contains(heading)) << word << " " << heading;
                    EXPECT_GE(glosses.size(), 1u);
                    EXPECT_LE(glosses.size(), 3u);
                }
            }
        }
    }
}

TEST_F(ContentGeneratorTest, CataloguesDecodeAndHoldTogether) {
    auto stores = Decoded<std::vector<StoreData>>("Json/Stores.json");
    int gifts = 0, pigs = 0;
    for (const StoreData& s : stores) {
        // Each comparison adds 1 or 0, so the sums count the products of that type.
        gifts += s.type == ProductType::Gift;
        pigs += s.type == ProductType::Pig;
        EXPECT_TRUE(s.sPrice.empty()) << s.sid;  // the purchase service fills prices in
    }
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(pigs, 1);
    ASSERT_FALSE(stores.empty());
    // A free offer pays the first product's gold, so the free offer must be that product.
    EXPECT_EQ(stores[0].kind, 0);
    auto sandbox = Parsed("Json/sandbox_store.json");
    // The two catalogues must list the same products in the same order, as they are compared by
    // position.
    ASSERT_EQ(sandbox.size(), stores.size());
    for (std::size_t i = 0; i < stores.size(); ++i) EXPECT_EQ(sandbox[i]["productId"], stores[i].sid);

    auto signIn = Decoded<std::vector<SignInData>>("Json/SignIn.json");
    ASSERT_EQ(signIn.size(), 7u);
    for (const SignInData& day : signIn) {
        auto reward = RewardString::Parse(day.reward);
        ASSERT_TRUE(reward.Ok()) << day.reward;
        // A reward string can hold several rewards, but a sign-in day must give exactly one.
        EXPECT_EQ(reward.Value().size(), 1u) << day.reward;
    }

    // Sector id k stops at 374 - 44k degrees: the sectors' stops must be far apart on the wheel.
    auto wheel = Decoded<std::vector<TurntableData>>("Json/Turntable.json");
    ASSERT_GE(wheel.size(), 6u);
    std::vector<int> stops;
    for (const TurntableData& sector : wheel) {
        EXPECT_TRUE(RewardString::Parse(sector.reward).Ok()) << sector.reward;
        EXPECT_GT(sector.weight, 0);
        // The remainder of a negative number is negative in C++, so 360 is added and the remainder
        // taken again. Id 1 gives 330; id 9 gives -22, which becomes 338.
        stops.push_back(((374 - 44 * sector.id) % 360 + 360) % 360);
    }
    for (std::size_t a = 0; a < stops.size(); ++a)
        for (std::size_t b = a + 1; b < stops.size(); ++b) {
            // The distance has to be measured the shorter way round. Ids 0 and 1 stop at 14 and
            // 330: the gap of 316 is really 44, which passes. Ids 0 and 8 stop at 14 and 22, only
            // 8 apart, and would fail.
            int gap = std::abs(stops[a] - stops[b]);
            EXPECT_GE(std::min(gap, 360 - gap), 40) << wheel[a].id << " and " << wheel[b].id;
        }

    auto themes = Decoded<std::vector<ThemeData>>("Json/cfg_theme.json");
    ASSERT_GE(themes.size(), 6u);
    for (std::size_t i = 0; i < themes.size(); ++i) {
        // Theme indexes count from one without gaps, in file order, and the complete values rise
        // strictly from the 0 checked after the loop.
        EXPECT_EQ(themes[i].themeIndex, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GT(themes[i].complete, themes[i - 1].complete);
        }
    }
    EXPECT_EQ(themes[0].complete, 0);

    auto map = Decoded<MapInfoData>("Json/map_info.json");
    ASSERT_FALSE(map.chest.empty());
    EXPECT_TRUE(std::is_sorted(map.chest.begin(), map.chest.end()));
    EXPECT_TRUE(std::is_sorted(map.reap.begin(), map.reap.end()));
    // The list is sorted, so its last entry is the largest, and no chest may lie beyond the final
    // level. The check that chest is not empty makes back() valid.
    EXPECT_LE(map.chest.back(), static_cast<int>(Content().levels.size()));

    auto configurer = Decoded<Configurer>("Json/Configurer.json");
    EXPECT_EQ(configurer.nMaxMapNum, 15);

    auto reminders = Decoded<std::vector<NotificationCfg>>("Json/cfbt_notification.json");
    auto messages = Decoded<std::vector<NotificationMessageCfg>>("Json/cfbt_notificationMessage.json");
    // Each reminder needs at least one message of its group. A message group without a reminder is
    // allowed.
    for (const NotificationCfg& reminder : reminders) {
        bool grouped = std::any_of(messages.begin(), messages.end(), [&](const NotificationMessageCfg& m) {
            return m.groupId == reminder.groupId;
        });
        EXPECT_TRUE(grouped) << "reminder " << reminder.id;
    }
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    for (const NotificationMessageCfg& m : messages) EXPECT_EQ(m.titleLang.rfind("English=", 0), 0u);

    auto lang = Parsed("Json/cf_lang.json");
    std::set<std::string> ids;
    for (const auto& entry : lang) {
        // insert reports false in second when the id is already in the set, which exposes
        // duplicates.
        EXPECT_TRUE(ids.insert(entry["id"].get<std::string>()).second) << entry["id"];
        for (const char* language : {"English", "French", "Spanish"})
            EXPECT_TRUE(entry.contains(language) && !entry[language].get<std::string>().empty())
                << entry["id"];
    }
}
