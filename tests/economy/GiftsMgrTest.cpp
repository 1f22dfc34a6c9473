#include "economy/GiftsMgr.h"

#include "engine/time/Clock.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "map/MapMain.h"
#include "startup/Global.h"
#include "tests/support/GameTest.h"

namespace {

class GiftsMgrTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Global::pConfigurer().nGiftCondition = 8;
        Global::pConfigurer().nGiftExiTime = 48;
        StoreData gift;
        gift.sid = "novice_bundle";
        gift.type = ProductType::Gift;
        gift.item = {{"Money", 1200}, {"WordHint", 5}};
        Global::ayStoreData() = {gift};
        engine::Clock::SetFrozen(kStart);
    }
    static inline const engine::DateTime kStart{2026, 3, 1, 10, 0, 0};
    static GiftsMgr& Gift() { return Global::pGift(); }
};

// Offered at its level: the first judge starts the offer (the dialog pops up once), the
// countdown runs 48 hours from then, and at its end the offer is gone.
TEST_F(GiftsMgrTest, TheOfferStartsAtItsLevelAndEndsAfterItsHours) {
    Global::nMaxLevel() = 7;
    EXPECT_FALSE(Gift().JudgeShow(false));
    EXPECT_FALSE(Gift().JudgeShow(true));
    EXPECT_FALSE(StorageMgr::IsHave(Storage::GiftExiTime)) << "not started below its level";

    Global::nMaxLevel() = 8;
    EXPECT_TRUE(Gift().JudgeShow(false)) << "starts now: the popup";
    EXPECT_FALSE(Gift().JudgeShow(false)) << "once only";
    EXPECT_TRUE(Gift().JudgeShow(true)) << "the entrance";
    engine::Clock::SetFrozen(kStart.AddSeconds(1));
    EXPECT_EQ(Gift().GetTime(), 48 * 3600 - 1);
    EXPECT_EQ(MapMain::GiftCountdownText(Gift().GetTime()), "1d 23:59:59");
    EXPECT_EQ(MapMain::GiftCountdownText(1 * 86400 + 3 * 3600 + 4 * 60 + 5), "1d 03:04:05");
    engine::Clock::SetFrozen(kStart.AddDays(2).AddSeconds(-1));
    EXPECT_TRUE(Gift().JudgeShow(true));
    engine::Clock::SetFrozen(kStart.AddDays(2));
    EXPECT_FALSE(Gift().JudgeShow(true)) << "10:00 on day 3";
    EXPECT_EQ(Gift().GetTime(), 0);

    engine::Clock::SetFrozen(kStart.AddSeconds(60));
    EXPECT_FALSE(Gift().JudgeShow(true)) << "a clock moved back does not renew an offer seen over";
}

// A clock moved back within the offer shortens nothing it should not; one moved back past the
// offer's start (its end further ahead than the offer lasts) ends it rather than renewing it.
TEST_F(GiftsMgrTest, AnEndFurtherAheadThanTheOfferLastsEndsTheOffer) {
    Global::nMaxLevel() = 9;
    ASSERT_TRUE(Gift().JudgeShow(false));
    engine::Clock::SetFrozen(kStart.AddSeconds(-3600));
    EXPECT_FALSE(Gift().JudgeShow(true));
    EXPECT_TRUE(LogContains("further ahead than the offer lasts"));
    engine::Clock::SetFrozen(kStart.AddSeconds(3600));
    EXPECT_FALSE(Gift().JudgeShow(true)) << "and it stays over";
}

// Bought: never offered again, even before the end.
TEST_F(GiftsMgrTest, ABoughtBundleIsNeverOfferedAgain) {
    Global::nMaxLevel() = 20;
    ASSERT_TRUE(Gift().JudgeShow(false));
    StorageMgr::SetBool(Storage::GiftReceived, true);
    EXPECT_FALSE(Gift().JudgeShow(true));
    EXPECT_FALSE(Gift().JudgeShow(false));
    EXPECT_EQ(Gift().GetTime(), 0);
    ASSERT_NE(Gift().Get(), nullptr);
    EXPECT_EQ(Gift().Get()->sid, "novice_bundle");
}

}  // namespace
