/*
 * Follows a purchase from the order to the saved goods, including runs cut off halfway. The
 * fixture's buying helper fixes the shop's answer, places the order and waits past the purchase
 * delay, so the checks after it see the settled result. Three records have to agree: the goods the
 * player holds, the ledger of granted transactions and the shop's list of open purchases.
 * Restarting rebuilds the services on the same save and shop file, which lets the tests show that
 * an open purchase is paid out and a finished one is not paid again.
 */
#include "economy/PigBankData.h"
#include "economy/PurchaseLedger.h"
#include "economy/RewardDialog.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "foundation/WaitingDialog.h"
#include "tests/economy/StoreFixture.h"

namespace {

using Outcome = SandboxStore::Outcome;

// Counts one event of the bus.
struct Heard {
    int count = 0;
    void On() { ++count; }
};

class StorePurchaseTest : public StoreFixture {};

TEST_F(StorePurchaseTest, PricesFromTheShopFillTheCatalogue) {
    for (const StoreData& entry : Global::ayStoreData()) {
        SCOPED_TRACE(entry.sid);
        if (entry.kind == 0)
            EXPECT_EQ(entry.sPrice, "");  // not sold for money: not registered with the shop
        else
            EXPECT_FALSE(entry.sPrice.empty());
    }
    EXPECT_EQ(IAPManager::instance->LocalizedPrice("coins_small"), "$0.99");
}

TEST_F(StorePurchaseTest, AnOrdinaryProductIsGrantedOnceWithItsRewardEvent) {
    const Goods before = Now();
    EventSink::TakeRecent();
    ASSERT_TRUE(Buy("coins_medium", Outcome::Success));
    EXPECT_EQ(Now(), (Goods{before.money + 1400, before.wordHint + 2, before.ballHint}));

    auto rewards = EventsNamed("Shoping_Commodity_Reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].params["Commodity_ID"], "coins_medium");
    // The event carries the transaction id, and the ledger is asked about that same id, so the two
    // records are tied to one purchase.
    const std::string tid = rewards[0].params["Dill_ID"];
    EXPECT_FALSE(tid.empty());
    EXPECT_TRUE(PurchaseLedger::IsGranted(tid));
    EXPECT_EQ(rewards[0].params["IsNew"], Global::bFirstDay());
    // An empty list means the purchase was confirmed to the shop, leaving nothing to replay at the
    // next start.
    EXPECT_TRUE(SandboxStore::Instance().PendingPurchases().empty());

    // The reward dialog shows the goods; claiming it adds nothing to what the purchase saved.
    auto* shown = engine::Runtime::Instance().Root()->GetComponentInChildren<RewardDialog>();
    ASSERT_NE(shown, nullptr);
    Advance(0.6);
    shown->ClickReceive(nullptr);
    Advance(1);
    EXPECT_EQ(Now(), (Goods{before.money + 1400, before.wordHint + 2, before.ballHint}));

    // Another start finds nothing open and grants nothing.
    Restart();
    EXPECT_EQ(Now(), (Goods{before.money + 1400, before.wordHint + 2, before.ballHint}));
    // The earlier read emptied the sink, so a reward event found here could only have come from
    // the restart or the claim before it.
    EXPECT_TRUE(EventsNamed("Shoping_Commodity_Reward").empty());
}

TEST_F(StorePurchaseTest, TheStarterBundleMarksTheGiftReceivedAndSendsNoCommodityReward) {
    Heard gift;
    DispatcherMgr::On("GiftBuyCallBack", &gift, &Heard::On);
    EventSink::TakeRecent();
    const Goods before = Now();
    ASSERT_TRUE(Buy("novice_bundle", Outcome::Success));
    EXPECT_TRUE(StorageMgr::GetBool(Storage::GiftReceived, false));
    EXPECT_EQ(gift.count, 1);
    EXPECT_EQ(Now(), (Goods{before.money + 1200, before.wordHint + 5, before.ballHint + 5}));
    // The goods arrive as for other products, but the bundle is reported through the gift callback
    // and the saved flag instead of this event.
    EXPECT_TRUE(EventsNamed("Shoping_Commodity_Reward").empty());
}

TEST_F(StorePurchaseTest, APurchaseThatDoesNotCompleteChangesNothing) {
    // The first two orders reach the shop and fail there. The last two are turned down by the
    // purchase manager, so the success set for them is never used for a grant.
    struct Case {
        const char* name;
        std::string sid;
        Outcome outcome;
        bool taken;  // whether Buy accepted the order
    } cases[] = {
        {"declined", "coins_large", Outcome::Fail, true},
        {"cancelled", "coins_large", Outcome::Cancel, true},
        {"not sold by the shop", "free_coins", Outcome::Success, false},
        {"unknown", "no_such_product", Outcome::Success, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Goods before = Now();
        EventSink::TakeRecent();
        // These orders skip the store dialog, so the test puts up the overlay that a refusal has
        // to close.
        SceneMgr::OpenWaiting(30, 1, nullptr);
        EXPECT_EQ(Buy(c.sid, c.outcome), c.taken);
        EXPECT_EQ(Now(), before);
        EXPECT_TRUE(EventsNamed("Shoping_Commodity_Reward").empty());
        EXPECT_TRUE(SandboxStore::Instance().PendingPurchases().empty());
        // A refusal closes the waiting overlay; a refused Buy never opened one.
        if (c.taken) EXPECT_FALSE(SceneMgr::pWaiting() && SceneMgr::pWaiting()->GetNode()->ActiveSelf());
        // Clears the overlay after a refused order, so the next row starts without one.
        SceneMgr::CloseWaiting();
    }
    EXPECT_FALSE(StorageMgr::GetBool(Storage::GiftReceived, false));
}

TEST_F(StorePurchaseTest, APurchaseCutOffAnywhereIsGrantedExactlyOnceByTheNextStart) {
    // The two stops lie on either side of the grant. Before it, the restart must pay; after it,
    // the restart must only confirm.
    struct Case {
        const char* name;
        StoreStartup::Hold hold;
        bool grantedBeforeRestart;
    } cases[] = {
        {"between the completion and the grant", StoreStartup::Hold::BeforeGrant, false},
        {"between the grant and the confirmation", StoreStartup::Hold::BeforeConfirm, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Goods before = Now();
        const Goods after{before.money + 600, before.wordHint, before.ballHint};
        StoreStartup::HoldNextPurchase(c.hold);
        EventSink::TakeRecent();
        ASSERT_TRUE(Buy("coins_small", Outcome::Success));
        // For the first row the gold is still unchanged, for the second the 600 is already there,
        // though the shop lists the purchase as open in both.
        EXPECT_EQ(Now(), c.grantedBeforeRestart ? after : before);
        // Fatal on purpose, since the next line reads the first element.
        ASSERT_EQ(SandboxStore::Instance().PendingPurchases().size(), 1u);
        const std::string tid = SandboxStore::Instance().PendingPurchases()[0].transactionID;
        EXPECT_EQ(PurchaseLedger::IsGranted(tid), c.grantedBeforeRestart);
        EXPECT_EQ(EventsNamed("Shoping_Commodity_Reward").size(), c.grantedBeforeRestart ? 1u : 0u);

        // A held purchase is still the shop's: it cannot be bought again before it is handed over.
        EXPECT_TRUE(Buy("coins_small", Outcome::Success));
        // The second order is accepted, yet the list still holds one purchase, and after the
        // restart the gold has risen by 600, not 1200.
        EXPECT_EQ(SandboxStore::Instance().PendingPurchases().size(), 1u);

        Restart();
        EXPECT_EQ(Now(), after);
        EXPECT_TRUE(PurchaseLedger::IsGranted(tid));
        EXPECT_TRUE(SandboxStore::Instance().PendingPurchases().empty());
        // Together with the count taken before the restart this makes one reward event for each
        // row: 0 then 1, or 1 then 0.
        EXPECT_EQ(EventsNamed("Shoping_Commodity_Reward").size(), c.grantedBeforeRestart ? 0u : 1u);

        // By now nothing is open at the shop, so a further start must leave the goods as they are.
        Restart();
        EXPECT_EQ(Now(), after);
    }
}

TEST_F(StorePurchaseTest, ACompletedPurchaseOfAnUnknownProductIsLoggedAndGrantsNothing) {
    const Goods before = Now();
    SandboxStore::Instance().SetNextOutcome(Outcome::Success);
    // Calls the manager directly because the fixture's helper would also wait for the answer,
    // leaving no gap in which to change the catalogue.
    ASSERT_TRUE(IAPManager::instance->Buy("hint_pack"));
    // The catalogue loses the product before the shop answers (an older catalogue, say).
    std::erase_if(Global::ayStoreData(), [](const StoreData& e) { return e.sid == "hint_pack"; });
    Advance(SandboxStore::Instance().GetOptions().purchaseLatency + 0.1);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(LogContains("which the catalogue does not know; nothing is granted"));
    // Still open at the shop: a version that knows the product can pay it out.
    EXPECT_EQ(SandboxStore::Instance().PendingPurchases().size(), 1u);
}

}  // namespace

namespace {

TEST_F(StorePurchaseTest, APiggyBankPurchaseFinishedAtTheNextStartPaysWhatTheBankHeldWhenPressed) {
    PigBankData& bank = PigBankData::instance();
    bank.SetPigBankGold(1750);
    // Points into the catalogue vector, so it must not be used once the catalogue is replaced
    // further down.
    StoreData* pig = nullptr;
    for (StoreData& entry : Global::ayStoreData())
        if (entry.sid == "gold_pig") pig = &entry;
    ASSERT_NE(pig, nullptr);
    // As the purchase dialog's buy button does.
    pig->item.Set("Money", bank.nowGold());
    // Kept apart from the catalogue entry, whose amount is lost when the catalogue is loaded
    // again. This is the figure the next start has to pay: 1750.
    bank.RememberPressedGold(bank.nowGold());
    const int before = Global::pProp().money();
    StoreStartup::HoldNextPurchase(StoreStartup::Hold::BeforeGrant);
    ASSERT_TRUE(Buy("gold_pig", SandboxStore::Outcome::Success));
    EXPECT_EQ(Global::pProp().money(), before) << "cut off before the grant";

    // The next start reads the catalogue afresh: it lists the bank's full amount.
    auto stores = ContentReader::LoadStores(ContentReader::kStoresFile);
    ASSERT_TRUE(stores);
    Global::ayStoreData() = std::move(stores).Value();
    Restart();
    EXPECT_EQ(Global::pProp().money(), before + 1750);
    // The bank is emptied by the late grant as well, so the same gold cannot be bought twice.
    EXPECT_EQ(bank.nowGold(), 0);
    Restart();
    EXPECT_EQ(Global::pProp().money(), before + 1750) << "once";
}

}  // namespace
