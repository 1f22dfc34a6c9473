/*
 * These tests follow a reward from the moment it is shown to the moment it reaches the player's
 * stored goods. The time of granting depends on the entry used: a bought pack and a theme are
 * granted as they are shown, while a single good waits for a button and is doubled by a watched
 * video. The fixture records the dialog's two callbacks, so a test can compare claims and closings
 * with the gold held. Tests with several cases remove the old dialog and restore the state that
 * the next case starts from.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/RewardDialog.h"
#include "economy/inventory/PropMng.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"
#include "tests/economy/EconomyDialogFixture.h"

namespace {

class RewardDialogTest : public EconomyDialogTest {
protected:
    // Hooks both callbacks before anything is shown. Each claim adds an entry to `sure`, true if
    // doubled, so comparing the whole vector also catches a claim reported twice.
    RewardDialog* Create() {
        RewardDialog* dialog = Global::CreateRewardDialog();
        if (!dialog) return nullptr;
        dialog->func_callback_sure = [this](bool doubled) { sure.push_back(doubled); };
        dialog->func_callback_close = [this] { ++closed; };
        return dialog;
    }
    // The shown cells of the row: the icon's sprite and the amount.
    static std::vector<std::pair<std::string, std::string>> Cells(RewardDialog* dialog) {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& cell : dialog->tfLayout->Children()) {
            if (!cell->ActiveSelf()) continue;
            auto* image = cell->Find("Image")->GetComponent<engine::Image>();
            // An icon without a sprite gives an empty name, so a missing picture shows up as a
            // failed comparison and not as a crash.
            out.emplace_back(image->sprite ? image->sprite->name : "",
                             cell->Find("Text")->GetComponent<engine::Text>()->GetText());
        }
        return out;
    }
    // Looks at the whole chain of parents, so a button that is active itself but sits in a hidden
    // layer counts as not shown.
    static bool Shown(const engine::Handle<MButton>& button) {
        return button->GetNode()->ActiveInHierarchy();
    }
    // Null when the gift layer holds no chest, which the bundle test expects.
    static engine::SkeletonAnimation* Chest(RewardDialog* dialog) {
        engine::Node* chest = dialog->tfLayerGift->Find("ChestCommon(Clone)");
        return chest ? chest->GetComponent<engine::SkeletonAnimation>() : nullptr;
    }
    // A running advert service whose next rewarded video is loaded and will end as `outcome`.
    void LoadVideo(SandboxAdNetwork::RewardedOutcome outcome) {
        // The outcome is set before the service starts, so the first video it loads already has
        // it. The 2 s leave time for loading, and the ASSERT confirms it, though on failure it
        // leaves just this helper and not the calling test.
        SandboxAdNetwork::Instance().SetNextRewarded(outcome);
        engine::Runtime::Instance().Root()->AddChild("Ads")->AddComponent<SDKADV>();
        Advance(2);
        ASSERT_TRUE(SDKADV::I().IsRewardReady());
    }

    std::vector<bool> sure;
    int closed = 0;
};

TEST_F(RewardDialogTest, APurchaseShowsEveryGoodAndGrantsThemAsItOpens) {
    std::vector<std::pair<int, int>> moneyEvents;
    DispatcherMgr::On("UpdateMoney", this, "money",
                      [&](int from, int to) { moneyEvents.emplace_back(from, to); });
    StoreData bundle;
    bundle.sid = "bundle";
    bundle.type = ProductType::Ordinary;
    bundle.kind = 100;
    bundle.item = {{"Money", 500}, {"WordHint", 3}, {"BallHint", 2}};
    RewardDialog* dialog = Create();
    ASSERT_NE(dialog, nullptr);
    dialog->Show(bundle);
    EXPECT_EQ(Cells(dialog), (std::vector<std::pair<std::string, std::string>>{
                                 {"prop0_0", "+500"}, {"prop1_0", "+3"}, {"prop2_0", "+2"}}));
    // No frame has run since Show, so the goods were granted within that call: 300 + 500 = 800.
    // The claim further down must therefore leave the gold alone.
    EXPECT_EQ(Global::pProp().money(), 800);
    EXPECT_EQ(Global::pProp().PropNum(PropID::WordHint), 3);
    EXPECT_EQ(Global::pProp().PropNum(PropID::BallHint), 2);
    EXPECT_EQ(moneyEvents, (std::vector<std::pair<int, int>>{{300, 800}})) << "the gold counter counts up";
    EXPECT_TRUE(dialog->tfLayerSingle->ActiveSelf()) << "kind 100 has no chest";
    EXPECT_EQ(Chest(dialog), nullptr);
    EXPECT_TRUE(Shown(dialog->btnReceive));
    EXPECT_FALSE(Shown(dialog->btnDouble));
    EXPECT_FALSE(Shown(dialog->btnReceiveUnderline));

    ASSERT_EQ(Press(dialog->btnReceive.Get()), dialog->btnReceive->GetNode());
    EXPECT_EQ(Global::pProp().money(), 800) << "nothing more on the claim";
    // One entry, false: the claim was reported once and without doubling. The close callback
    // follows later, when the dialog has left.
    EXPECT_EQ(sure, std::vector<bool>{false});
    EXPECT_EQ(closed, 0) << "only once it has gone";
    Advance(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(mainRoot->Find("RewardDialog(Clone)"), nullptr);
    EXPECT_EQ(Sounds().back(), "get_reward");
}

TEST_F(RewardDialogTest, TheChestOpensInTheSkinOfItsKind) {
    // Store kinds 3 and 5 have skins of their own, kind 7 falls back to "default", and a chest
    // without a store kind wears "settlement".
    const struct {
        std::optional<int> storeKind;  // none: a chest of the map or the win dialog
        const char* skin;
    } cases[] = {{std::nullopt, "settlement"}, {3, "store_3"}, {5, "store_5"}, {7, "default"}};
    for (auto& c : cases) {
        RewardDialog* dialog = Create();
        if (c.storeKind) {
            StoreData pack;
            pack.type = ProductType::Ordinary;
            pack.kind = *c.storeKind;
            pack.item = {{"Money", 1000}};
            dialog->Show(pack);
        } else {
            dialog->ShowChest("Money", 50);
        }
        engine::SkeletonAnimation* chest = Chest(dialog);
        ASSERT_NE(chest, nullptr) << c.skin;
        EXPECT_EQ(chest->Skin(), c.skin);
        EXPECT_EQ(chest->AnimationName(), "close_stand");
        EXPECT_FALSE(dialog->tfLayout->ActiveSelf()) << "the goods wait for the lid";
        // The lid starts to open within 0.45 s, and that is when the row of goods appears. After
        // 0.7 s more, 1.15 s in all, the opening has ended and the chest rests in its open pose.
        Advance(0.45);
        EXPECT_EQ(chest->AnimationName(), "open");
        EXPECT_TRUE(dialog->tfLayout->ActiveSelf());
        EXPECT_EQ(Cells(dialog).size(), 1u);
        Advance(0.7);
        EXPECT_EQ(chest->AnimationName(), "open_stand");
        engine::Node::Destroy(dialog->GetNode());
        AdvanceFrames(1);
    }
}

TEST_F(RewardDialogTest, AGoodGrantedOnClaimIsPaidOnceAndTwiceAfterAWatchedVideo) {
    const struct {
        const char* how;
        bool doubled;
        int gold;
    } cases[] = {{"plain", false, 400}, {"doubled", true, 500}};
    for (auto& c : cases) {
        // The plain case runs first, so it takes place before this test has loaded a video; the
        // double button is expected to be shown all the same.
        if (c.doubled) LoadVideo(SandboxAdNetwork::RewardedOutcome::Watch);
        // Puts back the starting gold that the case before has added to, so the sums are 300 + 100
        // = 400 and 300 + 2 * 100 = 500.
        StorageMgr::SetInt(PropMng::Key(PropID::Money), 300);
        sure.clear();
        RewardDialog* dialog = Create();
        dialog->Show("Money", 100, SDKADV::REWARD_PLACE::AdSignIn);
        EXPECT_EQ(Cells(dialog), (std::vector<std::pair<std::string, std::string>>{{"prop0_0", "+100"}}));
        EXPECT_EQ(Global::pProp().money(), 300) << "shown, not granted";
        EXPECT_FALSE(Shown(dialog->btnReceive));
        ASSERT_TRUE(Shown(dialog->btnDouble));
        ASSERT_TRUE(Shown(dialog->btnReceiveUnderline));
        MButton* button = c.doubled ? dialog->btnDouble.Get() : dialog->btnReceiveUnderline.Get();
        ASSERT_EQ(Press(button), button->GetNode()) << c.how;
        // A second press while the dialog closes (or the video plays) claims nothing more.
        Tap(dialog->btnReceiveUnderline->GetNode());
        // Long enough for the video to play out and the dialog to leave, so a late second payment
        // would be seen as well.
        Advance(8);
        EXPECT_EQ(Global::pProp().money(), c.gold) << c.how;
        EXPECT_EQ(sure, std::vector<bool>{c.doubled}) << c.how;
        EXPECT_EQ(mainRoot->Find("RewardDialog(Clone)"), nullptr) << c.how;
    }
}

TEST_F(RewardDialogTest, AVideoThatIsNotWatchedGrantsNothingAndKeepsBothButtons) {
    const struct {
        const char* why;
        std::optional<SandboxAdNetwork::RewardedOutcome> outcome;  // none: no video loaded
    } cases[] = {{"no video", std::nullopt}, {"closed early", SandboxAdNetwork::RewardedOutcome::Close}};
    // The case without a video has to come first: LoadVideo puts the advert service under the
    // runtime's root, and the clean-up at the end of the loop empties only mainRoot.
    for (auto& c : cases) {
        if (c.outcome) LoadVideo(*c.outcome);
        RewardDialog* dialog = Create();
        dialog->ShowChest("Money", 50);
        ASSERT_EQ(Press(dialog->btnDouble.Get()), dialog->btnDouble->GetNode()) << c.why;
        Advance(8);
        EXPECT_EQ(Global::pProp().money(), 300) << c.why;
        EXPECT_TRUE(sure.empty()) << c.why;
        // An ASSERT, since the lines after it read the dialog, which would be gone if it had
        // closed. Both buttons must be usable again so that the player can retry or take the plain
        // reward.
        ASSERT_NE(mainRoot->Find("RewardDialog(Clone)"), nullptr) << c.why;
        EXPECT_TRUE(dialog->btnDouble->interactable()) << c.why;
        EXPECT_TRUE(dialog->btnReceiveUnderline->interactable()) << c.why;
        for (auto& child : mainRoot->Children()) engine::Node::Destroy(child.get());
        AdvanceFrames(1);
    }
}

TEST_F(RewardDialogTest, AThemeFromAMapChestIsChosenButFromTheWinDialogOnlyUnlocked) {
    // `theme` counts from 1 and `chosen` from 0, so choosing theme 3 stores index 2. Theme 4 is
    // just unlocked, and the choice stays at 0.
    const struct {
        int theme;
        bool changeTheme;
        int chosen;
    } cases[] = {{3, true, 2}, {4, false, 0}};
    for (auto& c : cases) {
        // Without this the 2 chosen in the first case would still stand in the second, which
        // expects 0.
        Global::pProp().SetThemeIndex(0);
        RewardDialog* dialog = Create();
        dialog->ShowTheme(c.theme, c.changeTheme);
        EXPECT_TRUE(Global::pProp().IsUnlockTheme(c.theme));
        EXPECT_EQ(Global::pProp().themeID, c.chosen);
        // The choice is checked in storage as well as in the field, because only the stored one
        // lasts until the next start.
        EXPECT_EQ(StorageMgr::GetInt("ChooseThemeID"), c.chosen);
        engine::Node* cell = dialog->tfLayout->Child(0);
        ASSERT_NE(cell, nullptr);
        // A theme has no amount, so its cell hides the text and shows a picture of the theme,
        // whose sprite name holds the theme's number and not its index: "bg-3" for theme 3.
        EXPECT_FALSE(cell->Find("Text")->ActiveSelf());
        auto* icon = cell->Find("Image/ThemeIcon")->GetComponent<engine::Image>();
        ASSERT_TRUE(icon->GetNode()->ActiveSelf());
        ASSERT_NE(icon->sprite, nullptr);
        EXPECT_NE(icon->sprite->name.find("bg-" + std::to_string(c.theme)), std::string::npos);
        EXPECT_TRUE(dialog->tfLayerSingle->Find("Image")->ActiveSelf()) << "the light burst turns behind it";
        EXPECT_TRUE(Shown(dialog->btnReceive));
        // The theme is already granted at this point, so there is nothing to double and the plain
        // button alone is offered.
        EXPECT_FALSE(Shown(dialog->btnDouble));
        engine::Node::Destroy(dialog->GetNode());
        AdvanceFrames(1);
    }
}

}  // namespace
