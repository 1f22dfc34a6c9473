/*
 * Fills a small word database in memory and checks which words the generator takes as targets, how
 * it ranks them and links them to their base words, and what dictionary text it writes. Most cases
 * share one fixture: SetUp fills a WordNet, a dictionary and parsed word lists, Lexicon::Build
 * joins them, and the tests look words up or hand the lexicon to TranslationBuilder::Entry. Two
 * cases need no lexicon and call InflectionOf and Plain directly. The fixture's words depend on
 * one another, so a changed sense, list line or tag count can shift the ranks, notes or forms that
 * another test expects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/contentgen/Lexicon.h"
#include "tools/contentgen/TranslationBuilder.h"

using namespace contentgen;

namespace {

// A lexical database and word list of a dozen words, each showing one rule.
class LexiconTest : public ::testing::Test {
protected:
    static Sense Noun(int lexFile, int tags, std::string gloss) {
        return Sense{PartOfSpeech::Noun, lexFile, tags, std::move(gloss)};
    }

    void SetUp() override {
        constexpr int kAnimal = 5, kFood = 13, kAct = 4;
        db_.Add("cat", Noun(kAnimal, 18, "feline mammal usually having thick soft fur"));
        db_.Add("cat", Sense{PartOfSpeech::Verb, 29, 0, "eject the contents of the stomach"});
        db_.Add("cats", Noun(kAnimal, 0, "a plural lemma that the word list also holds"));
        db_.Add("zebra", Noun(kAnimal, 0, "African equine with black and white stripes"));
        db_.Add("horse", Noun(kAnimal, 104, "solid-hoofed herbivorous quadruped"));
        db_.Add("pie", Noun(kFood, 1, "dish baked in pastry-lined pan"));
        db_.Add("tale", Noun(kAct, 2, "a message that tells the particulars of an act"));
        db_.Add("brute", Noun(kAnimal, 9, "a cruel and wicked and inhuman person; a disparaging term"));
        db_.Add("thee", Noun(kAnimal, 9, "a word of old texts"));
        // The same 9 tags as "brute" and "thee", so the tag count cannot explain why one of the
        // three is left out and another is not.
        Sense dated = Noun(kAnimal, 9, "a coach drawn by horses");
        dated.dated = true;
        db_.Add("coach", dated);
        db_.Add("goat", Noun(kAnimal, 6, "any of numerous agile ruminants"));
        db_.Add("goat", Noun(kAnimal, 0, "a lecherous man who seeks sexual adventures"));
        // The irregular plural gets no sense of its own; this exception is its one link to
        // "mouse".
        db_.AddException("mice", PartOfSpeech::Noun, "mouse");
        db_.Add("mouse", Noun(kAnimal, 14, "any of numerous small rodents"));

        // "horses" and "mice" are in the dictionary but not in the database, while "cats" is in
        // both, so plurals are tested with and without an entry of their own.
        dictionary_ = {"cat",  "cats",  "zebra", "horse", "horses", "pie", "tale", "brute",
                       "thee", "coach", "goat",  "mice",  "mouse",  "the", "and"};
        // Zebra is put in both packs on purpose: its one sense is in the animal file, so the Food
        // line must be refused with a note. The order of the last list sets the ranks: "the" is 1,
        // "cat" 2, "cats" 3, "horse" 4.
        lists_ = *WordLists::Parse(
            "thee  # archaic\n", "[Animals] noun.animal\ncat horse zebra cats\n[Food] noun.food\nzebra pie\n",
            "the (article): Used before a noun\nand", nullptr, "the\ncat\ncats\nhorse\ntale\nand\n");
        // Must come last, as it reads the three inputs filled above. It also collects the
        // complaints about pack words in notes_.
        lexicon_ = Lexicon::Build(dictionary_, db_, lists_, &notes_);
    }

    const Word& Get(const char* text) {
        // ASSERT macros need a function that returns void, so a missing word is recorded with
        // EXPECT and an empty Word is returned, letting the test run on instead of reading through
        // null.
        const Word* word = lexicon_.Find(text);
        EXPECT_NE(word, nullptr) << text;
        static const Word none;
        return word ? *word : none;
    }

    WordNet db_;
    std::set<std::string, std::less<>> dictionary_;
    WordLists lists_;
    Lexicon lexicon_;
    std::vector<std::string> notes_;
};

}  // namespace

TEST_F(LexiconTest, BlockedOffensiveAndDatedWordsAreLeftOut) {
    EXPECT_EQ(lexicon_.Find("thee"), nullptr);   // on the block list
    EXPECT_EQ(lexicon_.Find("brute"), nullptr);  // main sense disparaging
    EXPECT_EQ(lexicon_.Find("coach"), nullptr);  // main sense dated
}

TEST_F(LexiconTest, TargetsComeOnlyFromTheThemedPacks) {
    EXPECT_TRUE(Get("cat").target);
    EXPECT_EQ(Get("cat").themes, std::vector<std::string>{"Animals"});
    EXPECT_TRUE(Get("horse").target);
    // Rare, but hand-picked: a target under each theme whose file it has a sense in.
    EXPECT_TRUE(Get("zebra").target);
    EXPECT_EQ(Get("zebra").themes, std::vector<std::string>{"Animals"});
    EXPECT_TRUE(Get("pie").target);
    // Common and tagged, but in no pack: a bonus word only.
    EXPECT_FALSE(Get("tale").target);
    // A plural is never a target, even when a pack and the database list it: it is a bonus
    // word, read as a form of its singular.
    EXPECT_FALSE(Get("cats").target);
    // Stops the test here on a wrong count, before the notes are indexed. The pack refusal is
    // expected ahead of the one about the plural.
    ASSERT_EQ(notes_.size(), 2u);
    EXPECT_NE(notes_[0].find("[Food] zebra"), std::string::npos);
    EXPECT_NE(notes_[1].find("allowlist cats: not a target"), std::string::npos);
    // (and of the verb "cat" too).
    ASSERT_EQ(Get("cats").forms.size(), 2u);
    EXPECT_EQ(Get("cats").forms[0].note, "plural of cat");
    EXPECT_EQ(Get("cats").forms[1].note, "present tense of cat");
}

TEST_F(LexiconTest, EverydayWordsAreFrequentAndExplained) {
    EXPECT_EQ(Get("the").rank, 1);
    EXPECT_EQ(Get("horse").rank, 4);
    EXPECT_TRUE(Get("the").everyday);  // by its hand-written definition
    EXPECT_TRUE(Get("cats").everyday);
    EXPECT_TRUE(Get("tale").everyday);
    // Frequent, but with nothing to show in the dictionary.
    EXPECT_FALSE(Get("and").everyday);
    // Explained, but not in the frequency list.
    EXPECT_FALSE(Get("zebra").everyday);
    EXPECT_FALSE(Get("mice").everyday);
}

// "chips" and "soiled" have entries of their own and still count as forms, but the nouns
// "building" and "number" do not. "worse" is a noun too, yet its exception leads it to "bad".
// Cutting the s from "boss" or "bus" would reach the nouns "bos" and "bu"; neither may be taken as
// a plural, and "bus" has no entry that could rule it out.
TEST(LexiconInflection, PluralsAlwaysOtherFormsUnlessANounOfTheirOwn) {
    WordNet db;
    auto add = [&](const char* lemma, PartOfSpeech pos) { db.Add(lemma, Sense{pos, 0, 1, "a sense"}); };
    add("chip", PartOfSpeech::Noun);
    add("chips", PartOfSpeech::Noun);
    add("soil", PartOfSpeech::Verb);
    add("soiled", PartOfSpeech::Adjective);
    add("build", PartOfSpeech::Verb);
    add("building", PartOfSpeech::Noun);
    add("numb", PartOfSpeech::Adjective);
    add("number", PartOfSpeech::Noun);
    add("wide", PartOfSpeech::Adjective);
    add("bad", PartOfSpeech::Adjective);
    add("worse", PartOfSpeech::Noun);
    add("bos", PartOfSpeech::Noun);
    add("boss", PartOfSpeech::Noun);
    add("bu", PartOfSpeech::Noun);
    db.AddException("worse", PartOfSpeech::Adjective, "bad");
    struct Case {
        const char* word;
        const char* base;  // empty: not an inflection
    };
    for (const Case& c : std::vector<Case>{{"chips", "chip"},
                                           {"soiled", "soil"},
                                           {"building", ""},
                                           {"number", ""},
                                           {"wider", "wide"},
                                           {"worse", "bad"},
                                           {"boss", ""},
                                           {"bus", ""}}) {
        auto base = Lexicon::InflectionOf(c.word, db);
        EXPECT_EQ(base.value_or(""), c.base) << c.word;
    }
}

TEST_F(LexiconTest, InflectionsAndShortWordsAreBonusWords) {
    const Word& horses = Get("horses");
    EXPECT_FALSE(horses.target);
    ASSERT_EQ(horses.forms.size(), 1u);
    EXPECT_EQ(horses.forms[0].note, "plural of horse");
    // A form earns half of its base word's score, so the expectation follows the base if scoring
    // changes.
    EXPECT_EQ(horses.score, Get("horse").score / 2);
    ASSERT_EQ(Get("mice").forms.size(), 1u);
    EXPECT_EQ(Get("mice").forms[0].base, "mouse");
    EXPECT_FALSE(Get("the").target);
    EXPECT_TRUE(Get("the").senses.empty());
}

TEST_F(LexiconTest, DictionaryEntriesLeaveOutUnfitSenses) {
    auto goat = TranslationBuilder::Entry(lexicon_, "goat");
    ASSERT_TRUE(goat.has_value());
    // The array is compared whole, so the second sense of "goat" would fail the test if it slipped
    // in. The gloss also gains a capital letter on the way out.
    EXPECT_EQ((*goat)["noun"], JsonText::Json::array({"Any of numerous agile ruminants"}));
    auto horses = TranslationBuilder::Entry(lexicon_, "horses");
    ASSERT_TRUE(horses.has_value());
    EXPECT_EQ((*horses)["noun"][0], "Plural of horse");
    auto the = TranslationBuilder::Entry(lexicon_, "the");
    ASSERT_TRUE(the.has_value());
    EXPECT_EQ((*the)["article"], JsonText::Json::array({"Used before a noun"}));
    // Headings follow use: CAT is mostly a noun.
    auto cat = TranslationBuilder::Entry(lexicon_, "cat");
    ASSERT_TRUE(cat.has_value());
    // The noun has 18 tags against 0 for the verb, so its heading comes first.
    EXPECT_EQ(cat->begin().key(), "noun");
}

TEST(LexiconPlain, OnlyLowerCaseLettersOfThreeToNine) {
    struct Case {
        const char* line;
        bool plain;
    };
    // "crocodile" has exactly nine letters, the longest length allowed, and "ox" is one short of
    // the minimum. "naïve" is within the length range and fails on its accented letter.
    for (const Case& c : std::vector<Case>{{"cat", true},
                                           {"Paris", false},
                                           {"cat's", false},
                                           {"ox", false},
                                           {"crocodile", true},
                                           {"butterflies", false},
                                           {"naïve", false}})
        EXPECT_EQ(Lexicon::Plain(c.line), c.plain) << c.line;
}
