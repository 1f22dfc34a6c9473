/*
 * These tests drive the piggy bank through the end-of-level count-up, the purchase dialog with its
 * view, and whole purchases in the sandbox store. Each test writes the bank straight to storage,
 * opens a dialog under mainRoot, lets frames pass and compares texts, buttons and stored amounts.
 * The purchase fixture builds on the plain one, whose product table must be filled before the
 * store starts, because the store's answer puts the price into it. Tests that loop over cases
 * clear mainRoot and run a frame between them, since dialogs are looked up by name.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "economy/EndPigBankDialog.h"
#include "economy/PigBankData.h"
#include "economy/PigBankDialog.h"
#include "economy/PigBankView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/StorageMgr.h"
#include "foundation/WaitingDialog.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "tests/economy/EconomyDialogFixture.h"

namespace {

class PigBankTest : public EconomyDialogTest {
protected:
    void SetUp() override {
        EconomyDialogTest::SetUp();
        // The table holds the pig alone, so ayStoreData()[0] is the pig in all these tests. No
        // price is set here: a test sets sPrice itself or lets the sandbox store deliver it.
        StoreData pig;
        pig.sid = "gold_pig";
        pig.type = ProductType::Pig;
        pig.kind = 1;
        pig.name = "Piggy Bank";
        // This is the full bank's amount. Pressing the buy button replaces it with what the bank
        // holds at that moment, as the purchase test checks.
        pig.item = {{"Money", 2000}};
        Global::ayStoreData() = {pig};
    }
    // Writes the stored key directly and so skips the clamp in SetPigBankGold; a test must pass a
    // value within the capacity of 2000 itself.
    static void SetBank(int gold) { StorageMgr::SetInt(PigBankData::kKeyGold, gold); }
    static int Bank() { return PigBankData::instance().nowGold(); }

    // The dialog is found by the name its instance takes under mainRoot. The result is null when
    // none was made, so callers assert on it before going on.
    PigBankDialog* OpenPigBank() {
        Global::CreatePigBankDialog();
        engine::Node* node = mainRoot->Find("PigBankDialog(Clone)");
        return node ? node->GetComponent<PigBankDialog>() : nullptr;
    }
    // The view starts on the frame after the dialog is made.
    PigBankView* View() {
        AdvanceFrames(1);
        return PigBankView::Current();
    }
    // Taking the events also empties the record, so each call returns just what came since the one
    // before. The count of one opening per case in the price test depends on this.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& e : EventSink::TakeRecent()) names.push_back(e.name);
        return names;
    }
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text->GetText(); }
};

// The win saves the share (the bank kept within its capacity); the end-of-level dialog then
// counts from the bank before to the saved bank and adds nothing itself.
TEST_F(PigBankTest, TheEndOfLevelDialogCountsUpToTheSavedBankWhileTheShareCountsDown) {
    SetBank(1990);
    // 1990 + 110 = 2100 is cut to 2000, so the bank gains just 10 while the dialog still shows the
    // whole share of 110. The two texts therefore count over different distances in the same time.
    const int after = PigBankData::instance().SetPigBankGold(1990 + 110);
    EXPECT_EQ(after, 2000) << "clamped to the capacity";
    bool closed = false;
    EndPigBankDialog* dialog = Global::CreateEndPigBankDialog(110, 1990, after);
    ASSERT_NE(dialog, nullptr);
    dialog->func_callback_close = [&] { closed = true; };
    EXPECT_EQ(Bank(), 2000);
    EXPECT_EQ(dialog->endGold, 2000);
    EXPECT_EQ(TextOf(dialog->nowGoldText), "1990");
    EXPECT_EQ(TextOf(dialog->addGoldext), "+110");

    std::vector<int> gold, share;
    // The handle goes false once the dialog is destroyed, so the assert in the loop ends the test
    // before the raw pointer is read too late.
    engine::Handle<EndPigBankDialog> alive(dialog);
    // Until the count-up has ended: 0.3 s to come in, 1.7 s of counting.
    for (int frame = 0; frame < 120; ++frame) {
        // 120 steps cover the 2 s of coming in and counting at 60 frames a second. One sample is
        // taken per frame, so a single step in the wrong direction is caught.
        AdvanceFrames(1);
        ASSERT_TRUE(alive);
        gold.push_back(std::stoi(TextOf(dialog->nowGoldText)));
        const std::string s = TextOf(dialog->addGoldext);
        share.push_back(std::stoi(s[0] == '+' ? s.substr(1) : s));
    }
    ASSERT_FALSE(gold.empty());
    for (size_t i = 1; i < gold.size(); ++i) {
        EXPECT_GE(gold[i], gold[i - 1]) << "frame " << i;
        EXPECT_LE(share[i], share[i - 1]) << "frame " << i;
    }
    // The first sample falls within the 0.3 s of coming in, before counting starts, so both texts
    // must still show their starting numbers.
    EXPECT_EQ(gold.front(), 1990);
    EXPECT_EQ(gold.back(), 2000);
    EXPECT_EQ(share.front(), 110);
    EXPECT_EQ(share.back(), 0);
    EXPECT_EQ(dialog->anim->AnimationName(), "settlement");
    EXPECT_FALSE(closed) << "it leaves after the count";
    Advance(0.4);
    EXPECT_TRUE(closed);
    EXPECT_EQ(mainRoot->Find("EndPigBankDialog(Clone)"), nullptr);
    EXPECT_EQ(Bank(), 2000);
}

TEST_F(PigBankTest, TheBankCanBeBoughtFromTheBuyingThresholdOn) {
    Global::ayStoreData()[0].sPrice = "$2.99";
    // 1600 is 80 % of the capacity of 2000. The first two cases sit on either side of that
    // threshold, and the last is a full bank.
    const struct {
        int bank;
        bool canBuy;
    } cases[] = {{1599, false}, {1600, true}, {2000, true}};
    for (auto& c : cases) {
        SetBank(c.bank);
        ASSERT_NE(OpenPigBank(), nullptr);
        PigBankView* view = View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->okButton->interactable(), c.canBuy) << c.bank;
        EXPECT_EQ(PigBankData::instance().IsCanBuy(), c.canBuy) << c.bank;
        EXPECT_EQ(TextOf(view->nowGoldText), std::to_string(c.bank));
        EXPECT_NEAR(view->goldProgressImage->fillAmount, c.bank / 2000.0f, 1e-5);
        EXPECT_EQ(TextOf(view->mixGoldRewardText), "+1600");
        EXPECT_EQ(TextOf(view->maxGoldRewardText), "+2000");
        EXPECT_NE(TextOf(view->contentText).find("1600"), std::string::npos) << TextOf(view->contentText);
        // The marks sit at the threshold's share of the bar.
        const float at = view->progress->Size().x * 0.8f;
        // The marks depend on the bar's width and not on the bank, so the same position holds for
        // all three cases; a bar 500 wide would have them at 400.
        EXPECT_NEAR(view->progressLineTf->AnchoredPosition().x, at, 1e-3);
        EXPECT_NEAR(view->progressMixTf->AnchoredPosition().x, at, 1e-3);
        // The frame after the destroy calls lets the old dialog go, so the next case's lookup and
        // PigBankView::Current() meet the new one.
        for (auto& child : mainRoot->Children()) engine::Node::Destroy(child.get());
        AdvanceFrames(1);
    }
}

TEST_F(PigBankTest, WithoutAPriceFromTheStoreThereIsNoBuyButton) {
    const struct {
        const char* price;
        bool buyShown;
    } cases[] = {{"", false}, {"$2.99", true}};
    for (auto& c : cases) {
        Global::ayStoreData()[0].sPrice = c.price;
        // 1800 is above the buying threshold of 1600, so the bank cannot be the reason for a
        // hidden button; the price alone differs between the cases.
        SetBank(1800);
        PigBankDialog* dialog = OpenPigBank();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->buyBtn->ActiveSelf(), c.buyShown) << c.price;
        if (c.buyShown) EXPECT_EQ(TextOf(dialog->priceTex), c.price);
        auto names = EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "Pig_Bank_Open"), 1);
        for (auto& child : mainRoot->Children()) engine::Node::Destroy(child.get());
        AdvanceFrames(1);
    }
}

TEST_F(PigBankTest, TheCloseButtonClosesThePurchaseDialog) {
    SetBank(100);
    ASSERT_NE(OpenPigBank(), nullptr);
    PigBankView* view = View();
    // Press returns a node, and comparing it with the button's own stops the test here if the
    // press landed on something else.
    ASSERT_EQ(Press(view->closeButton.Get()), view->closeButton->GetNode());
    Advance(0.5);
    EXPECT_EQ(mainRoot->Find("PigBankDialog(Clone)"), nullptr);
    EXPECT_EQ(Bank(), 100);
}

// The whole purchase through the sandbox store and the game's purchase callbacks.
class PigBankPurchaseTest : public PigBankTest {
protected:
    // The base set-up has to run first: the pig must be in the table before the store reports its
    // price.
    void SetUp() override {
        PigBankTest::SetUp();
        SandboxStore::Options options;
        options.initLatency = 0.1;
        options.purchaseLatency = 0.3;
        SandboxStore::Instance().SetOptions(options);
        auto* iap = engine::Runtime::Instance().Root()->AddChild("Store")->AddComponent<IAPManager>();
        iap->products = {{"gold_pig", ProductKind::Consumable}};
        iap->initCall = &StoreStartup::StoreInitCallBack;
        iap->buyCall = &StoreStartup::StoreBuyCallBack;
        // Products and callbacks are in place before Init, whose result comes back through
        // initCall. The 0.3 s that follow outlast the 0.1 s start-up latency, so the tests begin
        // with the price known.
        iap->Init();
        Advance(0.3);
    }
};

TEST_F(PigBankPurchaseTest, BuyingGrantsWhatTheBankHeldWhenPressedAndEmptiesIt) {
    ASSERT_EQ(Global::ayStoreData()[0].sPrice, "$2.99") << "the store's price arrived";
    SetBank(1700);
    PigBankDialog* dialog = OpenPigBank();
    PigBankView* view = View();
    SandboxStore::Instance().SetNextOutcome(SandboxStore::Outcome::Success);
    // Drops the events of opening the dialog, so the counts further down start at the press.
    EventSink::TakeRecent();
    ASSERT_EQ(Press(view->okButton.Get()), view->okButton->GetNode());
    EXPECT_EQ(*dialog->data->item.Find("Money"), 1700);
    EXPECT_NE(SceneMgr::pWaiting().Get(), nullptr) << "the player waits for the store";
    // What comes in after the press is not part of this purchase.
    SetBank(1750);
    // One second outlasts the 0.3 s purchase latency. The 50 gold that came in after the press are
    // neither paid out nor kept: the player gets 300 + 1700 = 2000 and the bank goes to 0.
    Advance(1);
    EXPECT_EQ(Global::pProp().money(), 300 + 1700);
    EXPECT_EQ(Bank(), 0);
    auto names = EventNames();
    for (const char* name : {"Pig_Bank_Click", "Pig_Bank_Buy", "Pig_Bank_Reward"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_EQ(mainRoot->Find("PigBankDialog(Clone)"), nullptr) << "closed by the purchase";
}

TEST_F(PigBankPurchaseTest, ARefusedOrFailedPurchaseKeepsTheBank) {
    const struct {
        const char* what;
        SandboxStore::Outcome outcome;
    } cases[] = {{"declined", SandboxStore::Outcome::Fail}, {"cancelled", SandboxStore::Outcome::Cancel}};
    for (auto& c : cases) {
        // 1800 is enough to make the button live, so the press really reaches the store and the
        // refusal comes from there.
        SetBank(1800);
        ASSERT_NE(OpenPigBank(), nullptr);
        PigBankView* view = View();
        SandboxStore::Instance().SetNextOutcome(c.outcome);
        ASSERT_EQ(Press(view->okButton.Get()), view->okButton->GetNode());
        // The wait outlasts the purchase latency, so the checks below see the state after the
        // store's answer and not the one before it.
        Advance(1);
        EXPECT_EQ(Bank(), 1800) << c.what;
        EXPECT_EQ(Global::pProp().money(), 300) << c.what;
        EXPECT_NE(mainRoot->Find("PigBankDialog(Clone)"), nullptr) << c.what;
        for (auto& child : mainRoot->Children()) engine::Node::Destroy(child.get());
        AdvanceFrames(1);
    }
}

}  // namespace
