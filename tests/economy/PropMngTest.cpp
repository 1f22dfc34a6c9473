/*
 * These tests check the player's gold, hints, themes and bonus-word counter both through PropMng
 * and through the raw stored keys. Gold is read from storage on each call, while themeID and
 * bonusWord are fields that Init loads, so a test that changes the stored bonus word must call
 * Init again. The fixture records each UpdateMoney event as a pair of old and new amounts.
 */
#include <optional>

#include "economy/inventory/PropMng.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/StorageMgr.h"
#include "tests/support/GameTest.h"

namespace {

class PropMngTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DispatcherMgr::On("UpdateMoney", this, &PropMngTest::Heard);
        prop.Init();
    }
    void Heard(int from, int to) {
        heard.emplace_back(from, to);
        // Reading the gold inside the handler shows whether the new count was stored before the
        // event went out; the other order would leave the old count here.
        storedWhenHeard = prop.money();
    }
    int storedWhenHeard = 0;
    PropMng prop;
    std::vector<std::pair<int, int>> heard;
};

TEST_F(PropMngTest, AFreshInstallHoldsTheStartingGoods) {
    EXPECT_EQ(prop.money(), 300);
    EXPECT_EQ(prop.PropNum(PropID::WordHint), 0);
    EXPECT_EQ(prop.PropNum(PropID::BallHint), 0);
    EXPECT_TRUE(prop.IsUnlockTheme(1));
    EXPECT_FALSE(prop.IsUnlockTheme(2));
    // Themes are numbered from 1 but the choice is an index from 0, so 0 stands for theme 1.
    EXPECT_EQ(prop.themeID, 0);
    EXPECT_FALSE(StorageMgr::IsHave("Prop_Money")) << "reading writes nothing";
}

TEST_F(PropMngTest, ChangesWriteThroughAndAnnounceOldAndNewOnlyWhenAsked) {
    // The call returns the amount before the change, 300, while 250 is already stored. A staged
    // display needs that old amount as its starting point.
    EXPECT_EQ(prop.ModifyMoney(-50, true), 300);
    EXPECT_EQ(StorageMgr::GetInt("Prop_Money", 0), 250);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{300, 250}}));
    EXPECT_EQ(storedWhenHeard, 250) << "a counter reading the store on the event sees the new count";
    EXPECT_EQ(prop.ModifyByID(PropID::WordHint, 1, false), 0);
    EXPECT_EQ(StorageMgr::GetInt("Prop_WordHint", 0), 1);
    EXPECT_EQ(heard.size(), 1u);
}

// A count stays within 0 .. the largest 32-bit number: a sum beyond is held at the bound with
// one warning, and a stored value outside the range (no play leaves one) reads as the default.
TEST_F(PropMngTest, CountsSaturateAtTheirBoundsAndBadStoredCountsReadAsTheDefault) {
    // The third case passes the top by 553: 2147483600 + 600 = 2147484200, which a 32-bit int
    // cannot hold. In the fourth, -5 reads as 300, so adding 10 gives 310 and not 5.
    struct Case {
        const char* what;
        std::optional<int> stored;
        int delta;
        int reads, after;
        const char* warning;  // none: no warning
    } cases[] = {
        {"a plain spend", 250, -50, 250, 200, nullptr},
        {"more than held", 100, -400, 100, 0, "\"Prop_Money\" would go below 0 (100 - 400); it stays at 0"},
        {"past the top", 2147483600, 600, 2147483600, 2147483647,
         "\"Prop_Money\" would pass 2147483647 (2147483600 + 600); it stays at 2147483647"},
        {"a negative save", -5, 10, 300, 310,
         "\"Prop_Money\" holds -5, not a count from 0 to 2147483647; reading 300"},
        {"the top itself", 2147483647, 0, 2147483647, 2147483647, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so a warning from the case before can neither satisfy nor spoil
        // the log checks.
        ClearLog();
        if (c.stored) StorageMgr::SetInt("Prop_Money", *c.stored);
        EXPECT_EQ(prop.money(), c.reads);
        EXPECT_EQ(prop.ModifyMoney(c.delta, false), c.reads);
        EXPECT_EQ(StorageMgr::GetInt("Prop_Money"), c.after);
        if (c.warning)
            EXPECT_TRUE(LogContains(c.warning)) << ::testing::PrintToString(LogLines());
        else
            EXPECT_TRUE(LogLines().empty()) << ::testing::PrintToString(LogLines());
    }
    // The bonus-word counter follows the same rule.
    StorageMgr::SetInt("PropBonusWord", -3);
    // Unlike the gold, the bonus word is held in a field, so the bad stored value is noticed only
    // when Init loads it.
    prop.Init();
    EXPECT_EQ(prop.bonusWord, 0);
    EXPECT_TRUE(LogContains("\"PropBonusWord\" holds -3"));
    prop.ModifyBonusWord(-10);
    EXPECT_EQ(StorageMgr::GetInt("PropBonusWord"), 0);
}

TEST_F(PropMngTest, AStagedGrantOf95GoldIn9StepsShows90ThenSnapsToTheStoredAmount) {
    int raw = prop.ModifyMoney(95, false);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(prop.money(), 395) << "the stored value is final at once";
    // Integer division gives 10 a step, so nine steps show 90 of the 95. The display goes from 300
    // to 390, and the closing call announces the stored 395 as both old and new, the tenth event.
    int one = 95 / 9;
    for (int i = 0; i < 9; ++i) PropMng::ModifyShowByID(PropID::Money, &raw, one);
    EXPECT_EQ(raw, 390);
    EXPECT_EQ(heard.back(), (std::pair<int, int>{380, 390}));
    prop.ModifyShowByID(PropID::Money);
    EXPECT_EQ(heard.back(), (std::pair<int, int>{395, 395}));
    EXPECT_EQ(heard.size(), 10u);
}

TEST_F(PropMngTest, UnlockedThemesAndTheChoiceSurviveARestart) {
    prop.UnlockTheme(3);
    prop.SetThemeIndex(2);
    prop.ModifyBonusWord(4);
    EXPECT_EQ(StorageMgr::GetString("UnlockTheme", ""), R"({"1":true,"3":true})");
    // The second object shares nothing but storage with the first, so whatever it knows after Init
    // must have been saved.
    PropMng restarted;
    restarted.Init();
    EXPECT_TRUE(restarted.IsUnlockTheme(1));
    EXPECT_TRUE(restarted.IsUnlockTheme(3));
    EXPECT_EQ(restarted.themeID, 2);
    EXPECT_EQ(restarted.bonusWord, 4);
}

}  // namespace
