/*
 * Checks the store dialog against the catalogue, the sandbox shop and the ad banner. The fixture
 * builds the services and waits for the shop's prices, and each test then opens the dialog and
 * reads its rows or taps their buy buttons. A paid tap goes through the shop and needs time to
 * finish, while the free row pays within the tap. The last test writes the scene name directly to
 * see how the dialog treats the banner when it opens and closes.
 */
#include "economy/StoreDialog.h"
#include "economy/StoreItem.h"
#include "foundation/WaitingDialog.h"
#include "platform/SandboxAdNetwork.h"
#include "tests/economy/StoreFixture.h"

namespace {

using Outcome = SandboxStore::Outcome;

class StoreDialogTest : public StoreFixture {
protected:
    // The flag ends up in the opening event: true is reported as "Icon", false as "NoGold".
    StoreDialog* Open(bool is_store_open) {
        StoreDialog* dialog = Global::CreateStoreDialog(is_store_open);
        Advance(0.5);  // the pop-in
        return dialog;
    }
    // Null when the dialog has no row for that product, which is also how the tests show that a
    // product is left out.
    static StoreItem* Row(StoreDialog* dialog, const std::string& sid) {
        for (auto& item : dialog->items)
            if (item && item->data.sid == sid) return item.Get();
        return nullptr;
    }
};

TEST_F(StoreDialogTest, RowsFollowTheCatalogueAndShowPricesOnlyOnceTheShopHasSentThem) {
    // Prices of an earlier start are not kept: before the shop answers every buy button hides.
    for (StoreData& entry : Global::ayStoreData()) entry.sPrice.clear();
    StoreDialog* early = Open(true);
    ASSERT_NE(early, nullptr);
    // Walks the rows in step with the catalogue. Entries of other types are skipped without
    // advancing it, so each row must match the next listed entry in order, and the final
    // comparison rules out surplus rows.
    size_t listed = 0;
    for (const StoreData& entry : Global::ayStoreData()) {
        if (entry.type != ProductType::Ordinary && entry.type != ProductType::None) continue;
        SCOPED_TRACE(entry.sid);
        ASSERT_LT(listed, early->items.size());
        StoreItem* row = early->items[listed++].Get();
        EXPECT_EQ(row->data.sid, entry.sid);
        EXPECT_EQ(row->nameTx->GetText(), entry.name);
        // The free row needs no price; a paid one cannot be bought without one.
        EXPECT_EQ(row->buyBtn->ActiveSelf(), entry.kind == 0);
    }
    EXPECT_EQ(listed, early->items.size());
    early->ClickClose(nullptr);
    Advance(0.5);

    // Restarting clears the prices, rebuilds the services and waits past the shop's start-up
    // delay, so the dialog opened next finds them filled in.
    Restart();  // the shop answers with its prices
    StoreDialog* dialog = Open(true);
    StoreItem* row = Row(dialog, "coins_large");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->buyBtn->ActiveSelf());
    EXPECT_EQ(row->priceTex->GetText(), "$3.99");
    ASSERT_GE(row->pInfos.size(), 3u);
    EXPECT_EQ(row->pInfos[0].numTex->GetText(), "+3000");
    EXPECT_EQ(row->pInfos[1].numTex->GetText(), "+4");
    EXPECT_EQ(row->pInfos[2].numTex->GetText(), "+4");
    EXPECT_EQ(Row(dialog, "novice_bundle"), nullptr);  // sold by its own dialog
    EXPECT_EQ(Row(dialog, "gold_pig"), nullptr);
}

TEST_F(StoreDialogTest, TappingABuyButtonPaysThroughTheShopAndTheFreeRowGivesGoldAtOnce) {
    StoreDialog* dialog = Open(true);
    EventSink::TakeRecent();
    const Goods before = Now();
    SandboxStore::Instance().SetNextOutcome(Outcome::Success);
    StoreItem* row = Row(dialog, "hint_pack");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Tap(row->buyBtn.Get()), row->buyBtn.Get());
    // The overlay is up straight after the tap, before any time has passed, and must be hidden
    // again once the shop has answered.
    EXPECT_TRUE(SceneMgr::pWaiting() && SceneMgr::pWaiting()->GetNode()->ActiveSelf());
    Advance(1);
    EXPECT_EQ(Now(), (Goods{before.money, before.wordHint + 10, before.ballHint}));
    EXPECT_FALSE(SceneMgr::pWaiting()->GetNode()->ActiveSelf());
    std::vector<std::string> names;
    for (auto& e : EventSink::TakeRecent()) names.push_back(e.name);
    // The whole list is compared, so an extra event or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(names, (std::vector<std::string>{"Shoping_Commodity_Click", "Shoping_Commodity_Buy",
                                               "Shoping_Commodity_Reward"}));

    StoreItem* free = Row(dialog, "free_coins");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(Tap(free->buyBtn.Get()), free->buyBtn.Get());
    // No time is advanced after this tap, so the gold must arrive within it. The earlier gold
    // count still serves as the base because the hint pack changed only word hints.
    EXPECT_EQ(Global::pProp().money(), before.money + 30);
    EXPECT_FALSE(SandboxStore::Instance().IsPurchasing());
}

TEST_F(StoreDialogTest, ItSaysWhyItOpenedAndKeepsTheBannerOutOfTheWayInALevel) {
    services->AddComponent<SDKADV>();
    Advance(0.5);
    // Each row sets the banner before opening, then gives its expected state while the store is
    // open and after it closes. The two level scenes hide it, the map leaves it up.
    struct Case {
        const char* scene;
        bool bannerBefore;
        bool bannerWhileOpen;
        bool bannerAfter;
        bool fromButton;
    } cases[] = {
        {"GameScene(Clone)", true, false, true, true},
        {"ChallengeScene(Clone)", true, false, true, false},
        {"MapScene(Clone)", true, true, true, true},
        // A banner that was not up stays away when the store closes.
        {"GameScene(Clone)", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.bannerBefore ? " with banner" : " without banner"));
        SceneMgr::sCurSceneName() = c.scene;
        c.bannerBefore ? SDKADV::I().ShowBanner() : SDKADV::I().HideBanner();
        EventSink::TakeRecent();
        StoreDialog* dialog = Open(c.fromButton);
        // A handle can still be asked whether its node is alive after the node is destroyed, which
        // the raw dialog pointer cannot.
        engine::Handle<engine::Node> node(dialog->GetNode());
        // The sink was emptied just before opening, so exactly one event belongs to this row.
        auto opened = EventsNamed("Shoping_Open");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].params["OpenType"], c.fromButton ? "Icon" : "NoGold");
        EXPECT_EQ(SDKADV::I().IsBannerShown(), c.bannerWhileOpen);
        int closed = 0;
        dialog->func_callback_close = [&] { ++closed; };
        dialog->ClickClose(nullptr);
        EXPECT_EQ(closed, 1);  // at once, before the pop-out
        EXPECT_EQ(SDKADV::I().IsBannerShown(), c.bannerAfter);
        Advance(0.5);
        EXPECT_FALSE(node.IsAlive());
    }
}

}  // namespace
