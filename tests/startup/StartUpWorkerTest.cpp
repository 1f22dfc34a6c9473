// Start-up's worker thread: the translation table it hands back, a new start over one under
// way, and a decode whose result is no longer wanted ending early.

#include <atomic>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/TranslationReader.h"
#include "startup/StartUpWorker.h"

namespace {

// A translation text of `words` words, each with one heading and two definitions.
std::string ManyWords(int words) {
    std::string text = "{";
    for (int i = 0; i < words; ++i) {
        if (i > 0) text += ",";
        text += "\"W" + std::to_string(i) + R"(": {"noun": ["one meaning", "another meaning"]})";
    }
    return text + "}";
}

TEST(StartUpWorkerTest, TakeHandsBackTheTableOrTheFilesFirstError) {
    struct Case {
        const char* text;
        const char* message;  // empty: the text decodes
        std::size_t words;
    } cases[] = {
        {R"({"CAT": {"noun": ["a small animal"]}, "RUN": {}})", "", 2},
        {R"({"CAT": {"noun": "a small animal"}})",
         "Json/EnglishTranslation: /CAT/noun: expected an array of definitions, got a string", 0},
        {R"({"CAT": {"noun": ["a sm)", "Json/EnglishTranslation: invalid JSON", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StartUpWorker load;
        EXPECT_FALSE(load.Pending());
        load.Start("Json/EnglishTranslation", c.text);
        EXPECT_TRUE(load.Pending());
        auto table = load.Take();
        EXPECT_FALSE(load.Pending());
        if (std::string(c.message).empty()) {
            ASSERT_TRUE(table) << table.Error().Message();
            EXPECT_EQ(table.Value().dictWords.size(), c.words);
            ASSERT_NE(table.Value().Find("CAT"), nullptr);
            EXPECT_EQ(table.Value().Find("CAT")->Find("noun")->front(), "a small animal");
        } else {
            ASSERT_FALSE(table);
            EXPECT_TRUE(table.Error().Message().starts_with(c.message)) << table.Error().Message();
        }
    }
}

TEST(StartUpWorkerTest, AStartOverADecodeUnderWayHandsBackTheNewTable) {
    StartUpWorker load;
    load.Start("Json/EnglishTranslation", ManyWords(20000));
    load.Start("Json/EnglishTranslation", R"({"OWL": {"noun": ["a bird"]}})");
    auto table = load.Take();
    ASSERT_TRUE(table) << table.Error().Message();
    EXPECT_EQ(table.Value().dictWords.size(), 1u);
    EXPECT_NE(table.Value().Find("OWL"), nullptr);
}

TEST(StartUpWorkerTest, AStoppedDecodeEndsAtTheNextWord) {
    const std::string text = ManyWords(3);
    std::atomic<bool> stop{false};
    EXPECT_TRUE(TranslationReader::Decode("Json/EnglishTranslation", text, &stop));
    stop = true;
    auto stopped = TranslationReader::Decode("Json/EnglishTranslation", text, &stop);
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.Error().sReason, "decoding stopped");

    // A context that ends during a long decode stops its worker and joins it (the sanitized
    // suite watches this one).
    auto worker = std::make_unique<StartUpWorker>();
    worker->Start("Json/EnglishTranslation", ManyWords(50000));
    worker.reset();
}

}  // namespace
