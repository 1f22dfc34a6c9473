/*
 * Runs the three word rules over a tiny content set held in memory and compares the exact messages
 * they report. Setup builds the lexicon from a hand-made database, dictionary and word lists, then
 * fills a two-level content set that breaks no rule. Each case starts from a copy of that valid
 * set, damages one thing and expects one message, so it also shows that the other rules stay
 * quiet.
 */
#include "tools/contentgen/ContentWordRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ContentReader.h"

using namespace contentgen;

namespace {

// A lexicon of a few words: CAT and OWL in the Animals pack; ACT and LOW everyday words, TAC a rare one.
class ContentWordRulesTest : public ::testing::Test {
protected:
    // Leaves the proper flag out of the initialiser, so it keeps its default; setup turns it on by
    // hand for the one proper noun.
    static Sense Noun(int lexFile, std::string gloss) {
        return Sense{PartOfSpeech::Noun, lexFile, 5, std::move(gloss)};
    }

    void SetUp() override {
        constexpr int kAnimal = 5, kAct = 4, kGroup = 14;
        // "cat" gets three senses: one fit to show, one of a proper noun and one about a drug. The
        // definition cases reuse these glosses with a capital first letter, so the texts must be
        // changed together.
        db_.Add("cat", Noun(kAnimal, "a small furry pet"));
        Sense proper = Noun(kGroup, "a Libyan terrorist group");
        proper.proper = true;
        db_.Add("cat", proper);
        db_.Add("cat", Noun(kAct, "a street name for a stimulant drug"));
        // "cats" has its own database entry, dictionary entry and place in the pack, so the
        // inflection case shows that none of these makes it an acceptable target.
        db_.Add("cats", Noun(kAnimal, "a plural lemma the database lists"));
        db_.Add("owl", Noun(kAnimal, "a bird of the night"));
        db_.Add("act", Noun(kAct, "something done"));
        db_.Add("tac", Noun(kAct, "a rare word"));
        db_.Add("low", Sense{PartOfSpeech::Adjective, 0, 5, "not high"});
        dictionary_ = {"cat", "cats", "owl", "act", "tac", "low"};
        // "tac" is in the dictionary and the database but not in the last list here, which is what
        // makes it the rare word.
        lists_ = *WordLists::Parse("", "[Animals] noun.animal\ncat owl cats\n", "", nullptr,
                                   "act\ncat\nowl\nlow\ncats\n");
        // Built after its three sources have been filled, since it is made from what they hold at
        // this point.
        lexicon_ = Lexicon::Build(dictionary_, db_, lists_);
        // Each level accepts exactly the everyday word that its balls spell: C, A, T give ACT and
        // O, W, L give LOW. TAC can be spelled too, but being rare it must not be listed.
        check_.content.ltLevels =
            std::vector<LevelData>{Level("Animals", {"CAT"}, {"ACT"}), Level("Animals", {"OWL"}, {"LOW"})};
        EnglishTranslation table;
        table.dictWords["CAT"].Set("noun", {"A small furry pet"});
        table.dictWords["OWL"].Set("noun", {"A bird of the night"});
        check_.content.dictEnglishTranslation = std::move(table);
    }

    static LevelData Level(std::string title, std::vector<std::string> words,
                           std::vector<std::string> storages) {
        LevelData level;
        level.title = std::move(title);
        // Gives each letter a ball of its own. This has to come before words is moved into the
        // level, after which the parameter can no longer be relied on.
        for (const std::string& word : words) {
            std::vector<LetterData> letters;
            for (char c : word) letters.push_back({std::string(1, c), 100});
            level.details.Set(word, letters);
        }
        level.words = std::move(words);
        level.storages = std::move(storages);
        return level;
    }

    // Violations collect in check_, so a second call on the same check would return the earlier
    // ones as well.
    std::vector<std::string> Run() {
        const ContentWordRules rules(lexicon_);
        rules.Targets(check_);
        rules.BonusWords(check_);
        rules.Definitions(check_);
        std::vector<std::string> out;
        for (const ContentError& e : check_.Violations()) out.push_back(e.Message());
        return out;
    }

    WordNet db_;
    std::set<std::string, std::less<>> dictionary_;
    WordLists lists_;
    Lexicon lexicon_;
    ContentCheck check_{"fixture"};
};

struct WordCase {
    std::string name;
    std::function<void(ContentSet&)> breakIt;
    std::vector<std::string> expected;
};

TEST_F(ContentWordRulesTest, EachBrokenWordRuleNamesItsFilePathAndReason) {
    // The untouched fixture must be clean, or its own messages would mix into the result of every
    // case.
    ASSERT_TRUE(Run().empty());
    // Cases that swap a whole level also swap its accepted words, so that only the intended rule
    // fires. The balls of CATS spell both ACT and CAT, so both are listed there; with ACT as the
    // target, CAT takes its place as the bonus word.
    const std::vector<WordCase> cases = {
        {"RefusedCommonWord",
         [](ContentSet& c) { (*c.ltLevels)[0].storages.clear(); },
         {"Json/cfg_level: /0/storages: \"ACT\" is an everyday word the balls spell, but the level refuses "
          "it"}},
        {"RareWordAccepted",
         [](ContentSet& c) { (*c.ltLevels)[0].storages.push_back("TAC"); },
         {"Json/cfg_level: /0/storages/1: \"TAC\" is not an everyday word"}},
        {"ProperNounSense",
         [](ContentSet& c) {
             c.dictEnglishTranslation->dictWords["CAT"].Set("noun", {"A Libyan terrorist group"});
         },
         {"Json/EnglishTranslation: /CAT/noun/0: the sense of a proper noun: \"A Libyan terrorist group\""}},
        {"ProperNounSenseCutShort",
         [](ContentSet& c) {
             // The text is only the beginning of the database gloss, so a shortened definition
             // must still be traced to its sense.
             c.dictEnglishTranslation->dictWords["CAT"].Set("noun", {"A Libyan terrorist"});
         },
         {"Json/EnglishTranslation: /CAT/noun/0: the sense of a proper noun: \"A Libyan terrorist\""}},
        {"DrugSense",
         [](ContentSet& c) {
             // The harmless gloss stays first, so the message has to point at index 1 and not at
             // the whole entry.
             c.dictEnglishTranslation->dictWords["CAT"].Set(
                 "noun", {"A small furry pet", "A street name for a stimulant drug"});
         },
         {"Json/EnglishTranslation: /CAT/noun/1: a sense unfit for a family game (offensive, dated, or about "
          "drugs, sex or "
          "violence): \"A street name for a stimulant drug\""}},
        {"InflectedTarget",
         [](ContentSet& c) {
             (*c.ltLevels)[0] = Level("Animals", {"CATS"}, {"ACT", "CAT"});
         },
         {"Json/cfg_level: /0/words/0: \"CATS\" is an inflection of \"CAT\", not a word of its own"}},
        {"TargetOutsideItsPack",
         [](ContentSet& c) { (*c.ltLevels)[1].title = "Food"; },
         {"Json/cfg_level: /1/words/0: \"OWL\" is not a word of the pack \"Food\""}},
        {"TargetInNoPack",
         [](ContentSet& c) { (*c.ltLevels)[0] = Level("Animals", {"ACT"}, {"CAT"}); },
         {"Json/cfg_level: /0/words/0: \"ACT\" is in no themed pack"}},
    };
    // Copied before any case runs, as each one changes the content in place.
    const ContentSet valid = check_.content;
    for (const WordCase& c : cases) {
        // A new check drops the violations of the previous case; its content is then filled from
        // the valid copy.
        check_ = ContentCheck("fixture");
        check_.content = valid;
        c.breakIt(check_.content);
        // Compares the full list, so an additional message fails the case just as a missing one
        // does.
        EXPECT_EQ(Run(), c.expected) << c.name;
    }
}

}  // namespace
