#include "economy/GiftDialog.h"

#include <string>

#include "economy/GiftItem.h"
#include "economy/GiftsMgr.h"
#include "economy/PurchaseLedger.h"
#include "engine/time/Clock.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "tests/economy/StoreFixture.h"

namespace {

using Outcome = SandboxStore::Outcome;

class GiftDialogTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Global::pConfigurer().nGiftCondition = 8;
        Global::pConfigurer().nGiftExiTime = 48;
        Global::nMaxLevel() = 8;
        engine::Clock::SetFrozen(kStartTime);
    }
    GiftDialog* Dialog() const {
        for (auto& child : SceneMgr::tfMainRoot()->Children())
            if (!child->IsDestroyed())
                if (auto* d = child->GetComponent<GiftDialog>()) return d;
        return nullptr;
    }
    // Buys through the dialog's button, the shop answering `outcome`.
    void PressBuy(GiftDialog* dialog, Outcome outcome) {
        SandboxStore::Instance().SetNextOutcome(outcome);
        Advance(0.5);
        ASSERT_EQ(Tap(dialog->buyBtn.Get()), dialog->buyBtn.Get());
        Advance(SandboxStore::Instance().GetOptions().purchaseLatency + 0.5);
    }
};

// The dialog shows the bundle's goods, its price and the time left, counting down.
TEST_F(GiftDialogTest, TheOfferShowsItsGoodsPriceAndCountdown) {
    ASSERT_TRUE(Global::pGift().JudgeShow(false));
    GiftDialog* dialog = Global::CreateGiftDialog(false, nullptr);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> amounts;
    for (auto& item : dialog->items) amounts.push_back(item->numTex->GetText());
    EXPECT_EQ(amounts, (std::vector<std::string>{"x1200", "x5", "x5"}));
    EXPECT_TRUE(dialog->buyBtn->ActiveSelf());
    EXPECT_FALSE(dialog->priceTex->GetText().empty());
    EXPECT_EQ(dialog->countdownTex->GetText(), "2d 00:00:00");
    engine::Clock::SetFrozen(kStartTime.AddSeconds(1));
    Advance(1.05);
    EXPECT_EQ(dialog->countdownTex->GetText(), "1d 23:59:59");
}

// Before the shop has sent its prices there is nothing to pay: no buy button.
TEST_F(GiftDialogTest, BeforePricesArriveThereIsNoBuyButton) {
    for (StoreData& entry : Global::ayStoreData()) entry.sPrice.clear();
    GiftDialog* dialog = Global::CreateGiftDialog(true, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->buyBtn->ActiveSelf());
}

// Bought through the dialog: the goods and "GiftReceived" are saved together, the dialog
// closes (without its close callback), and the offer is never shown again.
TEST_F(GiftDialogTest, TheBundleIsBoughtOnceAndNeverOfferedAgain) {
    ASSERT_TRUE(Global::pGift().JudgeShow(false));
    int closeBacks = 0;
    GiftDialog* dialog = Global::CreateGiftDialog(false, [&] { ++closeBacks; });
    ASSERT_NE(dialog, nullptr);
    const Goods before = Now();
    EventSink::TakeRecent();
    PressBuy(dialog, Outcome::Success);
    EXPECT_EQ(EventsNamed("Shoping_Commodity_Click").size(), 1u);
    Advance(1);
    EXPECT_EQ(Now(), (Goods{before.money + 1200, before.wordHint + 5, before.ballHint + 5}));
    EXPECT_TRUE(StorageMgr::GetBool(Storage::GiftReceived, false));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(closeBacks, 0);
    EXPECT_FALSE(Global::pGift().JudgeShow(true));
    EXPECT_FALSE(Global::pGift().JudgeShow(false));
}

// A kill between the shop's completion and the grant: the next start grants the bundle once,
// and the offer is gone from then on.
TEST_F(GiftDialogTest, ABundleCutOffByAKillIsGrantedOnceAtTheNextStart) {
    ASSERT_TRUE(Global::pGift().JudgeShow(false));
    GiftDialog* dialog = Global::CreateGiftDialog(true, nullptr);
    ASSERT_NE(dialog, nullptr);
    const Goods before = Now();
    StoreStartup::HoldNextPurchase(StoreStartup::Hold::BeforeGrant);
    PressBuy(dialog, Outcome::Success);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(Global::pGift().JudgeShow(true)) << "not bought yet";
    Restart();
    Advance(1);
    EXPECT_EQ(Now(), (Goods{before.money + 1200, before.wordHint + 5, before.ballHint + 5}));
    EXPECT_FALSE(Global::pGift().JudgeShow(true));
    Restart();
    Advance(1);
    EXPECT_EQ(Now().money, before.money + 1200) << "granted once";
}

}  // namespace
