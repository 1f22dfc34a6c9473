/*
 * Checks small helpers for text, colours, enum names, number ranges and curves, mostly with tables
 * of inputs and expected results. Unreadable text does not stop a parse: it gives a fallback value
 * and a warning in the log. Several tests read that log, so the order of calls and the clearing
 * between cases matter.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/EnumExtend.h"
#include "foundation/Helper.h"
#include "foundation/MBezier.h"
#include "foundation/MDebug.h"
#include "foundation/MMath.h"
#include "foundation/StringExtend.h"
#include "foundation/Utils.h"
#include "tests/support/GameTest.h"

namespace {

enum class Fruit { Apple, Pear };

}  // namespace

// A specialisation has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed here and reopened below. It must also come before the first lookup of a
// Fruit name.
template <>
struct EnumNames<Fruit> {
    static constexpr std::pair<Fruit, std::string_view> entries[] = {{Fruit::Apple, "Apple"},
                                                                     {Fruit::Pear, "Pear"}};
};

namespace {

using UtilitiesTest = GameTest;

TEST_F(UtilitiesTest, ToIntTableHasOneRowPerPieceAndColColumns) {
    struct Case {
        const char* text;
        std::vector<std::vector<int>> expected;
        bool warns;
    };
    // The second row shows the padding and cutting to two columns: the extra 7 is dropped, the
    // lone 2 gets a 0 beside it, and x reads as 0 with a warning. Blanks and a leading plus are
    // accepted, and empty text gives no rows at all.
    const std::vector<Case> cases{
        {"1|100,2|50,3|10", {{1, 100}, {2, 50}, {3, 10}}, false},
        {"1|100|7,2,3|x", {{1, 100}, {2, 0}, {3, 0}}, true},
        {" 4 | -5 ,+6|7,8|9", {{4, -5}, {6, 7}, {8, 9}}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, the warning from the second case would still be in the log for the cases
        // after it.
        ClearLog();
        EXPECT_EQ(StringExtend::ToInt(c.text, 2, ',', '|'), c.expected);
        EXPECT_EQ(LogContains("warning: StringExtend::ToInt"), c.warns);
    }
}

// A bad piece keeps its place, so later numbers do not shift: the word, the empty piece and the
// number too large for an int each become 0, and 5 stays at index 4.
TEST_F(UtilitiesTest, ToIntReadsBadPiecesAsZeroInPlace) {
    EXPECT_EQ(StringExtend::ToInt("3,abc,,99999999999,5", ','), (std::vector<int>{3, 0, 0, 0, 5}));
    EXPECT_TRUE(LogContains("'abc' in '3,abc,,99999999999,5' is not an integer"));
    EXPECT_TRUE(StringExtend::ToInt("", ',').empty());
}

TEST_F(UtilitiesTest, ColorFromHex) {
    struct Case {
        const char* text;
        uint32_t packed;
    };
    // The hash is optional and six digits get a full alpha of FF. Empty text gives opaque black.
    const Case cases[] = {
        {"#FF000080", 0xFF000080u}, {"00ff00", 0x00FF00FFu}, {"", 0x000000FFu}, {"#12345678", 0x12345678u}};
    for (const Case& c : cases) EXPECT_EQ(Helper::ColorFromHex32(c.text), c.packed) << c.text;

    const engine::Color red = Helper::ColorFromHex("#FF000080");
    EXPECT_EQ(red, engine::Color::FromBytes(255, 0, 0, 128));
    EXPECT_FLOAT_EQ(red.a, 128 / 255.0f);
    // This has to come before the unreadable colour below, which adds a warning to the same log.
    EXPECT_FALSE(LogContains("warning"));

    EXPECT_EQ(Helper::ColorFromHex32("#GG0000"), 0x000000FFu);
    EXPECT_TRUE(LogContains("warning: ColorFromHex: unreadable colour '#GG0000'"));
}

TEST_F(UtilitiesTest, EnumExtendParsesExactMemberNames) {
    EXPECT_EQ(EnumExtend::type<Fruit>("Pear"), Fruit::Pear);
    EXPECT_EQ(EnumExtend::type<Fruit>("pear"), std::nullopt);
    EXPECT_EQ(EnumExtend::type<Fruit>(""), std::nullopt);
    EXPECT_EQ(EnumExtend::type<MDebug::Color>("cyan"), MDebug::Color::cyan);
    EXPECT_EQ(EnumExtend::Name(Fruit::Apple), "Apple");
    // The lookup also works at compile time, which needs the name table to be constexpr.
    static_assert(EnumExtend::type<Fruit>("Apple") == Fruit::Apple);
}

TEST_F(UtilitiesTest, ConditionIndex) {
    struct Case {
        std::vector<int> conditions;
        int value;
        int expected;
    };
    // The result is the index of the first condition that is not below the value, held at the last
    // index: 25 gives 2 through 30, 20 gives 1 through its equal, and 35 is past them all and
    // gives 2. An empty list gives -1.
    const std::vector<Case> cases{
        {{10, 20, 30}, 25, 2}, {{10, 20, 30}, 35, 2}, {{10, 20, 30}, 5, 0},
        {{10, 20, 30}, 20, 1}, {{}, 5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MMath::ConditionIndex(c.conditions, c.value), c.expected) << c.value;
}

TEST_F(UtilitiesTest, LerpWalksTheClosedPolygon) {
    const std::vector<engine::Vec3> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    struct Case {
        float phase;
        engine::Vec3 expected;
    };
    // One round of the square is phase 1, so a side takes 0.25. Phase 0.875 is halfway along the
    // closing side from (0, 4) back to (0, 0), and 1.125 wraps round to 0.125.
    const Case cases[] = {{0, {0, 0}}, {0.125f, {2, 0}}, {0.5f, {4, 4}}, {0.875f, {0, 2}}, {1.125f, {2, 0}}};
    for (const Case& c : cases) {
        const engine::Vec3 p = MMath::Lerp(square, c.phase);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.phase;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.phase;
    }
    EXPECT_EQ(MMath::Lerp({}, 0.3f), engine::Vec3{});
    EXPECT_FLOAT_EQ(MMath::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MMath::Remap01(2, 1, 5), 0.25f);
}

TEST_F(UtilitiesTest, BezierCreatorPointCounts) {
    const engine::Vec3 p0{0, 0}, p1{50, 100}, p2{100, 0}, p3{150, 50};
    struct Case {
        int vertexCount;
        bool cubic;
        std::size_t points;
    };
    // A count of n gives n + 1 points because both ends are included; 0 is treated like 1, so
    // there are at least two points.
    const Case cases[] = {{4, false, 5}, {1, false, 2}, {0, false, 2}, {4, true, 5}, {10, true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vertexCount) + (c.cubic ? " cubic" : " quadratic"));
        const auto points = c.cubic ? MBezier::Creator(p0, p1, p2, p3, c.vertexCount)
                                    : MBezier::Creator(p0, p1, p2, c.vertexCount);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.front(), p0);
        EXPECT_EQ(points.back(), c.cubic ? p3 : p2);
    }
    const auto quad = MBezier::Creator(p0, p1, p2, 4);
    const engine::Vec3 mid = MBezier::GetPoint(0.5f, p0, p1, p2);
    EXPECT_EQ(quad[2], mid);
    EXPECT_EQ(mid, (engine::Vec3{50, 50, 0}));
    // CreatorBy takes the control point relative to p0.
    const engine::Vec3 start{10, 10};
    // The control point becomes (60, 110), while the end point is taken as it stands. With a count
    // of 2, index 1 is the curve at 0.5.
    const engine::Vec3 relative = MBezier::CreatorBy(start, {50, 100}, {110, 10}, 2)[1];
    EXPECT_EQ(relative, MBezier::GetPoint(0.5f, start, {60, 110}, {110, 10}));
}

TEST_F(UtilitiesTest, VectorShorthands) {
    EXPECT_EQ(Utils::Vec3(2), (engine::Vec3{2, 2, 2}));
    const engine::Vec3 flat = Utils::Vec2(3);
    EXPECT_EQ(flat, (engine::Vec3{3, 3, 0}));
}

}  // namespace
