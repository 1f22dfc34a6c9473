/*
 * Checks the exact text that the debug log writes, with its rich-text tags for colour, bold and
 * italic. The functions that build a message, such as Title and Format, return a string and work
 * with logging off. The Log functions write only when the shared switch behind MDebug::enable is
 * on, and it starts off, so tests that expect output turn it on first.
 */
#include "foundation/MDebug.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameTest.h"

// Outside the anonymous namespace so the generated from_json, unused here, is not flagged.
struct MDebugTestRecord {
    int id = 0;
    std::string word;
    std::vector<int> stars;
};
// The macro generates the JSON conversion that turns a record into named members for the object
// message.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MDebugTestRecord, id, word, stars)

namespace {

class MDebugTest : public GameTest {};

TEST_F(MDebugTest, DisabledLogWritesNothing) {
    MDebug::Log("x", MDebug::Color::cyan);
    MDebug::LogTitle("Title");
    MDebug::LogFormat("{0}", 1);
    MDebug::LogList(std::vector<int>{1, 2});
    MDebug::LogObject(MDebugTestRecord{});
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MDebugTest, EnabledLogWritesTheMessageInsideAColourTag) {
    // enable returns a reference to the switch, so it is turned on by assignment.
    MDebug::enable() = true;
    MDebug::Log("x", MDebug::Color::cyan);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"info: <color=cyan>x</color>"});
}

TEST_F(MDebugTest, MessageWrapsBoldInsideItalic) {
    struct Case {
        bool bold, italic;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, "<color=red>m</color>"},
        {true, false, "<b><color=red>m</color></b>"},
        {false, true, "<i><color=red>m</color></i>"},
        {true, true, "<i><b><color=red>m</color></b></i>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MDebug::Message("m", MDebug::Color::red, c.bold, c.italic), c.expected);
}

TEST_F(MDebugTest, TitleHasSixteenSignsEachSideLessTwoPerLevel) {
    const std::string signs16(16, '=');
    EXPECT_EQ(MDebug::Title("End", 0, MDebug::Color::green),
              "<color=green>" + signs16 + "End" + signs16 + "</color>");
    // Level 2 takes 2 * 2 signs from the 16 on each side, leaving 12, and puts 4 spaces in front.
    EXPECT_EQ(MDebug::Title("Sub", 2, MDebug::Color::blue),
              "<color=blue>    " + std::string(12, '=') + "Sub" + std::string(12, '=') + "</color>");
    MDebug::enable() = true;
    MDebug::LogTitle("T", 0, MDebug::Color::yellow);
    // LogTitle sends the finished title through the ordinary log in bold, so the title's yellow
    // sits inside the outer black and still wins as the inner tag.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"info: <b><color=black><color=yellow>" + signs16 + "T" +
                                                   signs16 + "</color></color></b>"});
}

TEST_F(MDebugTest, FormatFillsPositionalArguments) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // The arguments are "12" and "b". A positive width pads on the left, a negative one on the
    // right. They are already texts, so the number format D3 has no effect and gives "12", not
    // "012". A placeholder with no matching argument, no number or no closing brace stays as
    // written.
    const Case cases[] = {
        {"InitLevelData===count:{0}", "InitLevelData===count:12"},
        {"{1} {0} {1}", "b 12 b"},
        {"[{0,4}] [{1,-3}]", "[  12] [b  ]"},
        {"{{literal}} {0:D3}", "{literal} 12"},
        {"{2} {x} {0", "{2} {x} {0"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> args{"12", "b"};
        EXPECT_EQ(MDebug::Format(c.format, args), c.expected) << c.format;
    }
    MDebug::enable() = true;
    MDebug::LogFormat("{0}+{1}={2}", 1, 2.5, std::string("3.5"));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"info: 1+2.5=3.5"});
}

TEST_F(MDebugTest, ObjectMessageHasOneLinePerMember) {
    const MDebugTestRecord record{7, "apple", {1, 3}};
    // The lines follow the member names in alphabetical order, because a JSON object sorts its
    // keys, so "stars" comes before "word" despite the declaration. Texts appear without quotes.
    EXPECT_EQ(MDebug::ObjectMessage(record),
              "    <b><color=green>id : </color></b>7\n"
              "    <b><color=green>stars : </color></b>[1,3]\n"
              "    <b><color=green>word : </color></b>apple\n");
    MDebug::enable() = true;
    MDebug::LogObject(record, MDebug::Color::cyan);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0],
              "info: <b><color=cyan>MDebugTestRecord</color></b>\n" + MDebug::ObjectMessage(record));
}

TEST_F(MDebugTest, ListsAreTitledAndIndexed) {
    MDebug::enable() = true;
    const std::string signs(16, '=');
    auto title = [&](const std::string& text) { return "<color=green>" + signs + text + signs + "</color>"; };

    MDebug::LogList(std::vector<std::string>{"a", "b"}, "Words");
    // An empty list writes nothing, not even its titles, which is why four calls give only three
    // log entries.
    MDebug::LogList(std::vector<int>{});
    MDebug::LogLine(std::vector<int>{4, 5});
    // Nested lists are labelled with the outer index and then the inner one. The double 2 is
    // written as "2.0", so it still reads as a floating-point value.
    MDebug::LogList2(std::vector<std::vector<double>>{{0.5}, {1.5, 2}});
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "info: " + title("Words") + "\n0==>a\n1==>b\n" + title("End"),
                  "info: " + title("int List") + "\n4,5,\n" + title("End"),
                  "info: " + title("double List") + "\n0,0==>0.5\n1,0==>1.5\n1,1==>2.0\n" + title("End"),
              }));
}

}  // namespace
