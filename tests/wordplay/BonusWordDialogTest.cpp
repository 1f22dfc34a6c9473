/*
 * Opens the bonus-word dialog from its counter on a level screen and checks the progress it shows,
 * its layout, its word list, the dictionary behind each word and the gold it pays. Tests set the
 * count with SetCounter or add found words first, then open the dialog and tap its parts. A claim
 * changes the stored gold at once, while coins bring it to the visible counter step by step, so
 * Global::pProp().money() and ShownGold() can differ until the last coin lands. Dialogs are looked
 * up by type under the main root, so one has to be closed and gone before another is opened.
 */
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/StorageMgr.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/Settings.h"
#include "services/SDKADV.h"
#include "services/Wordnik.h"
#include "startup/InitGoldSet.h"
#include "tests/engine/LocalHttpServer.h"
#include "tests/wordplay/LevelSceneFixture.h"
#include "widgets/MButton.h"
#include "wordplay/BonusWordDialog.h"
#include "wordplay/DictionartDialog.h"
#include "wordplay/MenuControl.h"

namespace {

// The level screen of the board tests with what the bonus-word dialog needs around it: the
// dialog layer, the gold counter the coins fly to, the counter's button as the level screen
// wires it, and the dialog from its real template.
class BonusWordDialogTest : public LevelSceneTest {
protected:
    // The base fixture comes first because the game, the counter and the top root used below are
    // its work. The money counter and the menu are linked next, and the listeners come last, so
    // they record only what happens from then on.
    void SetUp() override {
        LevelSceneTest::SetUp();
        engine::Node* root = engine::Runtime::Instance().Root();
        engine::Node* main = root->AddChild("Main");
        main->SetAnchors({0, 0}, {1, 1});
        main->SetSizeDelta({0, 0});
        engine::Node* save = root->AddChild("Save");
        save->SetActive(false);
        // The overlays and flying coins stay above the dialogs.
        engine::Node* top = SceneMgr::tfTopRoot().Get();
        top->SetAsLastSibling();
        SceneMgr::SetRoots(save, main, top);

        engine::Node* scene = game->GetNode()->Parent();
        // Only the menu's references are used: the menu never runs, and the controller has
        // started before it gets the menu, so nothing is slid or put away.
        AdvanceFrames(1);
        engine::Node* menuNode = game->GetNode()->AddChild("MenuRefs");
        menuNode->SetActive(false);
        auto* menu = menuNode->AddComponent<MenuControl>();
        engine::Node* money = scene->AddChild("BtnMoney");
        // Built inactive, so the counter shows the gold once it is wired.
        money->SetActive(false);
        money->SetSize({200, 64});
        money->SetLocalPosition({230, 600, 0});
        engine::Node* coin = money->AddChild("Image");
        coin->SetSize({56, 56});
        coin->SetLocalPosition({-72, 0, 0});
        auto* gold = money->AddComponent<InitGoldSet>();
        gold->textGold = money->AddChild("Text")->AddComponent<engine::Text>();
        money->SetActive(true);
        menu->tfMoney = money;
        menu->pWordStorageCtrl = storage;
        // ShownGold reaches the gold counter through this menu, so the link has to exist before a
        // test asks for the gold on screen.
        game->pMenuCtrl = menu;

        engine::Node* counter = storage->GetNode();
        counter->SetSize({90, 90});
        counter->AddComponent<engine::Image>();
        // The listener keeps a handle instead of the bare pointer and checks it on every click, so
        // it never calls a control that the handle no longer yields.
        engine::Handle<BonusWordsControl> handle(storage);
        counter->AddComponent<engine::Button>()->onClick.AddListener([handle] {
            if (BonusWordsControl* s = handle.Get()) s->ClickWordStorage();
        });

        // Keeps each step as a pair of old and new amount, which lets a test check how a payout is
        // split and in what order it arrives.
        DispatcherMgr::On("UpdateMoney", this, "money",
                          [this](int from, int to) { moneySteps.emplace_back(from, to); });
        DispatcherMgr::On("TutorialsTouchButton", this, "touch", [this] { events.push_back("touch"); });
        // Drops the sounds logged while the screen was being built, so that a test hears only its
        // own.
        ClearLog();
    }
    void TearDown() override {
        // This also runs after tests that started no server; resetting the empty pointer then does
        // nothing.
        server.reset();
        LevelSceneTest::TearDown();
    }

    // Taps the counter and waits for the pop-in.
    BonusWordDialog* OpenByCounter() {
        Tap(storage->GetNode());
        Advance(0.7);
        return Dialog();
    }
    static BonusWordDialog* Dialog() {
        // Gives null when no dialog is there, which the tests use to see that a closed one is
        // really gone.
        return SceneMgr::tfMainRoot()->GetComponentInChildren<BonusWordDialog>(true);
    }
    static engine::Node* Part(BonusWordDialog* dialog, const char* path) {
        return dialog->tfRoot->Find(path);
    }
    // A part that does not exist counts as not shown, just like one hidden by itself or by a
    // parent. An expectation of false therefore cannot tell a hidden part from a misspelled path.
    static bool Shown(BonusWordDialog* dialog, const char* path) {
        engine::Node* n = Part(dialog, path);
        return n && n->ActiveInHierarchy();
    }
    // Without a path it reads the node itself. A missing node or text component gives a marker
    // instead of an empty string, so a part that is absent cannot pass for one with no text.
    // Hidden texts are read as well.
    static std::string TextOf(engine::Node* node, const char* path = nullptr) {
        engine::Node* n = path ? node->Find(path) : node;
        auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Passes over inactive children and those already marked destroyed but still in the child
    // list, so only live rows count, in child order. Inside this fixture the name hides the Cells
    // that the board tests call with a panel row.
    static std::vector<engine::Node*> Cells(BonusWordDialog* dialog) {
        std::vector<engine::Node*> out;
        for (auto& c : dialog->layoutGroup->Children())
            if (c->ActiveSelf() && !c->IsDestroyed()) out.push_back(c.get());
        return out;
    }
    static std::vector<std::string> ListedWords(BonusWordDialog* dialog) {
        std::vector<std::string> out;
        for (engine::Node* cell : Cells(dialog)) out.push_back(TextOf(cell, "Text"));
        return out;
    }
    // Coins in flight over everything.
    static int FlyingCoins() {
        // A coin is recognised by its sprite name among the direct children of the top root,
        // because other things may lie on that layer too.
        int n = 0;
        engine::Node* top = SceneMgr::tfTopRoot().Get();
        for (auto& c : top->Children())
            if (auto* image = c->GetComponent<engine::Image>(); image && image->sprite &&
                                                                image->sprite->name == "gold" &&
                                                                c->ActiveSelf() && !c->IsDestroyed())
                ++n;
        return n;
    }
    // The amount the player sees, which trails the stored gold while coins are in flight.
    std::string ShownGold() const { return TextOf(game->pMenuCtrl->tfMoney.Get(), "Text"); }
    // The panel's rectangle and one part's, in the panel's space.
    static engine::Rect Bounds(BonusWordDialog* dialog, const char* path = nullptr) {
        engine::Node* n = path ? Part(dialog, path) : dialog->tfRoot.Get();
        engine::Rect r = n->LocalRect();
        // Two opposite corners go out of the part's space and into the panel's, and the size is
        // their difference. That puts parts with different parents into one space, where margins
        // can be compared. Two corners are enough as long as the parts are not rotated against the
        // panel.
        engine::Vec2 lo = dialog->tfRoot->InverseTransformPoint(n->TransformPoint({r.x, r.y}));
        engine::Vec2 hi =
            dialog->tfRoot->InverseTransformPoint(n->TransformPoint({r.x + r.width, r.y + r.height}));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // Before the first claim the dialog asks for 10 words, afterwards for 25, so the flag decides
    // what the count is measured against. UpdateSelf brings the counter on screen in line. Call
    // this before opening the dialog.
    void SetCounter(int count, bool firstClaimed) {
        Global::pProp().bonusWord = count;
        Global::bFirstClaimBonusWord() = firstClaimed;
        storage->UpdateSelf();
    }

    std::vector<std::pair<int, int>> moneySteps;
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(BonusWordDialogTest, ShowsProgressAndOffersTheClaimOnlyOnceTheRequirementIsReached) {
    // The counts sit around both thresholds. The bar is the count divided by the requirement, so
    // 24 of 25 gives 0.96, and it stops at full: 27 of 25 would be 1.08 but fills 1, while the
    // text still shows the true count.
    const struct {
        int count;
        bool firstClaimed;
        const char* progress;
        float fill;
        bool claimable;
    } cases[] = {
        {0, false, "0/10", 0, false},      {9, false, "9/10", 0.9f, false}, {10, false, "10/10", 1, true},
        {24, true, "24/25", 0.96f, false}, {27, true, "27/25", 1, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.progress);
        SetCounter(c.count, c.firstClaimed);
        events.clear();
        ClearLog();
        BonusWordDialog* dialog = OpenByCounter();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Count("touch"), 1);
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"button"}));
        EXPECT_EQ(dialog->nRequirementCount, c.firstClaimed ? 25 : 10);
        EXPECT_EQ(TextOf(dialog->imgSlider->GetNode(), "Text"), c.progress);
        EXPECT_FLOAT_EQ(dialog->imgSlider->fillAmount, c.fill);
        EXPECT_EQ(Shown(dialog, "ButtonClaim"), c.claimable);
        EXPECT_EQ(Shown(dialog, "ButtonADV"), c.claimable);
        EXPECT_EQ(Shown(dialog, "TextTip"), !c.claimable);
        // Both sides are truth values: the panel has its short height exactly when there is
        // nothing to claim.
        EXPECT_EQ(dialog->tfRoot->Size().y == BonusWordDialog::kProgressOnlyHeight, !c.claimable);
        EXPECT_TRUE(Cells(dialog).empty());
        EXPECT_TRUE(Shown(dialog, "Page/TextEmpty")) << "no word found in this level";
        EXPECT_EQ(TextOf(Part(dialog, "ImageGiftPack/ImageGold/Text")), "100");
        // TextOf reads hidden parts too, so the amounts are checked even in the cases where
        // neither button is shown.
        EXPECT_EQ(TextOf(Part(dialog, "ButtonClaim/Text")), "+100");
        EXPECT_EQ(TextOf(Part(dialog, "ButtonADV/Text")), "+200");

        // Closing is part of each case. A dialog left over here could be found in place of the
        // next one.
        Tap(Part(dialog, "BtnClose"));
        Advance(0.6);
        EXPECT_EQ(Dialog(), nullptr) << "closed and gone";
        EXPECT_EQ(Global::pProp().bonusWord, c.count) << "closing pays nothing";
        EXPECT_EQ(Global::pProp().money(), 300);
    }
}

TEST_F(BonusWordDialogTest, TheShortPanelKeepsItsPartsInsideAndAtTheirEdges) {
    // Ten words make the dialog claimable and so full height; nine, further down, give the short
    // panel to compare with it.
    SetCounter(10, false);
    BonusWordDialog* full = OpenByCounter();
    // The rectangles are plain copies, so they can still be compared after this dialog has closed.
    const engine::Rect panel = Bounds(full);
    const engine::Rect title = Bounds(full, "Title"), page = Bounds(full, "Page");
    full->Close();
    Advance(0.6);

    SetCounter(9, false);
    BonusWordDialog* shortOne = OpenByCounter();
    const engine::Rect panelS = Bounds(shortOne), titleS = Bounds(shortOne, "Title");
    const engine::Rect pageS = Bounds(shortOne, "Page"), tipS = Bounds(shortOne, "TextTip");
    ASSERT_FLOAT_EQ(panelS.height, BonusWordDialog::kProgressOnlyHeight);
    // The y axis points up, so a top edge is y plus height, and the difference between two top
    // edges is the margin. Margins are compared rather than positions because the two panels
    // differ in height.
    EXPECT_FLOAT_EQ(panelS.y + panelS.height - (titleS.y + titleS.height),
                    panel.y + panel.height - (title.y + title.height))
        << "the title stays at the top";
    EXPECT_FLOAT_EQ(pageS.y - panelS.y, page.y - panel.y) << "the list keeps its bottom margin";
    EXPECT_FLOAT_EQ((panelS.y + panelS.height) - (pageS.y + pageS.height),
                    (panel.y + panel.height) - (page.y + page.height));
    EXPECT_GT(pageS.height, 200) << "room for a few words";
    EXPECT_GE(tipS.y, panelS.y);
    // The top of the tip may touch the bottom of the list but not reach into it.
    EXPECT_LE(tipS.y + tipS.height, pageS.y) << "the tip sits below the list";
    EXPECT_EQ(TextOf(Part(shortOne, "TextTip")), "Find 1 more bonus word to earn gold!");
}

TEST_F(BonusWordDialogTest, ListsTheLevelsFoundWordsWithTheirLocalEntries) {
    // Two headings, and two definitions under the first, so the test can tell that a cell shows
    // only the first definition of the first heading.
    Global::dictEnglishTranslation().dictWords["act"] = {
        {"verb", {"Perform an action", "Behave in a certain way"}}, {"noun", {"Something that people do"}}};
    // The last list names the bonus words the level accepts. Cog is among them but is never
    // spelled, so it must not turn up in the dialog.
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}, {"dog", {"d", "o", "g"}}}, {}, {"act", "cog", "god"}));
    TapBalls({1, 0, 2});              // act
    // A bonus word leaves its balls on the board and selected. Ball 1 was tapped first, so this
    // one tap drops a, c and t together, and the next word starts from nothing.
    TapBall(1);                       // drops the selection
    TapBalls({3 + 2, 3 + 1, 3 + 0});  // god
    Advance(0.6);

    BonusWordDialog* dialog = OpenByCounter();
    EXPECT_EQ(ListedWords(dialog), (std::vector<std::string>{"act", "god"})) << "in the order found";
    EXPECT_FALSE(Shown(dialog, "Page/TextEmpty"));
    std::vector<engine::Node*> cells = Cells(dialog);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(TextOf(cells[0], "Entry"), "<i>verb</i>  Perform an action");
    EXPECT_EQ(TextOf(cells[1], "Entry"), "<i>Tap to look it up</i>") << "no local entry";
    EXPECT_GT(cells[0]->LocalPosition().y, cells[1]->LocalPosition().y) << "stacked downwards";
    EXPECT_EQ(TextOf(dialog->imgSlider->GetNode(), "Text"), "2/10");
}

TEST_F(BonusWordDialogTest, ALongEntryIsShortenedAtAWordAndLosesItsAngleBrackets) {
    Global::dictEnglishTranslation().dictWords["flea"] = {
        {"noun",
         {"Any wingless <bloodsucking> parasitic insect noted for its ability to leap very far indeed"}}};
    Global::dictEnglishTranslation().dictWords["none"] = {{"noun", {}}};
    // The heading is set in italic tags, so angle brackets in a definition could be taken for tags
    // too. The cut falls after a whole word, before "to leap", and an ellipsis marks it.
    EXPECT_EQ(BonusWordDialog::EntryPreview("flea"),
              "<i>noun</i>  Any wingless bloodsucking parasitic insect noted for its ability\u2026");
    EXPECT_EQ(BonusWordDialog::EntryPreview("none"), "<i>noun</i>") << "a heading without definitions";
    // No entry at all gives an empty preview, unlike a heading with nothing under it. The list
    // shows its invitation to look the word up for a word of this kind.
    EXPECT_EQ(BonusWordDialog::EntryPreview("zzz"), "");
}

// A tapped word opens the dictionary: the shipped entry when there is one, otherwise the online
// dictionary's answer (here a local server standing in for the service).
TEST_F(BonusWordDialogTest, ATappedWordOpensItsLocalEntryOrLooksItUpOnline) {
    // The answer is held until the test releases it, so the dialog is seen waiting for it.
    server = std::make_unique<LocalHttpServer>([](const std::string&) {
        return LocalHttpServer::Answer{200,
                                       R"([{"word":"god","text":"A deity","attributionText":"from a test"}])",
                                       LocalHttpServer::Mode::Hold};
    });
    // Sends the lookup to the local server. The path added here is the one the recorded request is
    // expected to start with further down.
    Settings::Set(std::string(Wordnik::kSettingUrlBase), server->BaseUrl() + "/v4/word.json");
    Settings::Set(std::string(Wordnik::kSettingApiKey), "k3g3i0a3q4q9u1m3p0g5y7a1e5z9o2r1b4j5l1k9m2f6t6p1y");
    Global::dictEnglishTranslation().dictWords["act"] = {{"verb", {"Perform an action"}}};
    StartLevel(MakeLevel({{"cat", {"c", "a", "t"}}, {"dog", {"d", "o", "g"}}}, {}, {"act", "god"}));
    // The words are added straight to the storage, since how they are spelled does not matter
    // here.
    storage->AddWord("act");
    storage->AddWord("god");
    BonusWordDialog* dialog = OpenByCounter();
    std::vector<engine::Node*> cells = Cells(dialog);
    ASSERT_EQ(cells.size(), 2u);

    // Collects the visible lines of a dictionary dialog. An empty result means that no answer has
    // been filled in yet, which the waiting loop below relies on.
    auto lines = [](DictionartDialog* d) {
        std::vector<std::string> out;
        for (auto& c : d->tfContent->Children())
            if (c->ActiveSelf() && !c->IsDestroyed()) out.push_back(TextOf(c.get()));
        return out;
    };
    Tap(cells[0]);
    Advance(0.7);
    auto* local = SceneMgr::tfMainRoot()->GetComponentInChildren<DictionartDialog>(true);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(lines(local), (std::vector<std::string>{"verb", "1.Perform an action"}));
    EXPECT_FALSE(local->loadingNetResult->ActiveSelf());
    // The first dictionary has to be gone before the second word is tapped, or the lookup by type
    // could return the old one.
    local->Close();
    Advance(0.6);

    Tap(cells[1]);
    auto* online = SceneMgr::tfMainRoot()->GetComponentInChildren<DictionartDialog>(true);
    ASSERT_NE(online, nullptr);
    // The request travels in real time while the game runs in simulated frames, so each round
    // steps a frame and also sleeps. The limit of 3000 rounds, at least three seconds, keeps a
    // lost request from hanging the test; the target count below then fails instead.
    for (int frame = 0; frame < 3000 && server->RequestCount() == 0; ++frame) {
        AdvanceFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(online->loadingNetResult->ActiveSelf()) << "waits for the answer";
    EXPECT_TRUE(lines(online).empty());
    server->ReleaseHeld();
    for (int frame = 0; frame < 3000 && lines(online).empty(); ++frame) {
        AdvanceFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::vector<std::string> targets = server->Targets();
    ASSERT_EQ(targets.size(), 1u) << "only the word without a local entry is looked up";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the query part open.
    EXPECT_EQ(targets[0].rfind("/v4/word.json/god/definitions?", 0), 0u) << targets[0];
    ASSERT_EQ(lines(online).size(), 1u);
    // Compared by its start only, so that text following the definition does not matter.
    EXPECT_EQ(lines(online)[0].rfind("A deity", 0), 0u) << lines(online)[0];
}

TEST_F(BonusWordDialogTest, TheFirstClaimPaysCoinByCoinAndRaisesTheRequirementToTwentyFive) {
    SetCounter(10, false);
    BonusWordDialog* dialog = OpenByCounter();
    ClearLog();
    moneySteps.clear();
    Tap(Part(dialog, "ButtonClaim"));
    // The dialog is still popping out and its button still exists, so a second payment would show
    // as 500 instead of 400.
    Tap(Part(dialog, "ButtonClaim"));  // a second tap during the pop-out

    EXPECT_EQ(Global::pProp().money(), 400) << "stored at once, and once";
    EXPECT_EQ(Global::pProp().bonusWord, 0);
    EXPECT_EQ(StorageMgr::GetInt("PropBonusWord"), 0);
    EXPECT_TRUE(Global::bFirstClaimBonusWord());
    EXPECT_TRUE(StorageMgr::GetBool("bFirstClaimBonusWord"));
    // Kept in a local so that begin and end below belong to the same vector.
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "get_reward"), 1);
    EXPECT_EQ(storage->textCount->GetText(), "0") << "the counter hears UpdateBonusWords";
    EXPECT_FLOAT_EQ(storage->imgSlider->fillAmount, 0);
    Advance(0.5);
    EXPECT_EQ(FlyingCoins(), 5) << "100 gold in coins of 20";
    EXPECT_EQ(ShownGold(), "300") << "none has landed yet";

    // Time for the last coin to land and for the dialog to go.
    Advance(2.1);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_EQ(Dialog(), nullptr);
    // Five coins raise the counter by 20 each, from 300 to 400. A closing step then sets the final
    // amount, which is why the last pair has equal ends.
    EXPECT_EQ(moneySteps, (std::vector<std::pair<int, int>>{
                              {300, 320}, {320, 340}, {340, 360}, {360, 380}, {380, 400}, {400, 400}}));
    EXPECT_EQ(ShownGold(), "400");

    BonusWordDialog* again = OpenByCounter();
    EXPECT_EQ(TextOf(again->imgSlider->GetNode(), "Text"), "0/25");
    EXPECT_FALSE(Shown(again, "ButtonClaim"));
}

TEST_F(BonusWordDialogTest, AClaimTakesTheRequirementAndKeepsTheSurplus) {
    SetCounter(27, true);
    BonusWordDialog* dialog = OpenByCounter();
    Tap(Part(dialog, "ButtonClaim"));
    // Of 27 words the claim uses up 25. The 2 left over count towards the next one and fill 2/25
    // of the bar.
    EXPECT_EQ(Global::pProp().bonusWord, 2);
    EXPECT_EQ(StorageMgr::GetInt("PropBonusWord"), 0 + 2);
    EXPECT_EQ(storage->textCount->GetText(), "2");
    EXPECT_FLOAT_EQ(storage->imgSlider->fillAmount, 2.0f / 25);
    EXPECT_FALSE(storage->anim->ActiveSelf());
    EXPECT_EQ(Global::pProp().money(), 400);
}

// The doubled claim through the advertising service: a sandbox video whose outcome is chosen.
struct AdCase {
    const char* name;
    SandboxAdNetwork::RewardedOutcome outcome;
    // A video comes up (and holds the button until it ends).
    bool plays;
    // The doubled reward of 200 is paid. A video closed early plays but does not pay, so the two
    // flags are separate.
    bool pays;
};

// GoogleTest finds this overload through the type's namespace and prints a case by its name
// instead of its raw bytes.
void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the dialog fixture: TEST_P needs a class that is both a test and a
// WithParamInterface.
class BonusWordAdvertTest : public BonusWordDialogTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(BonusWordAdvertTest, TheDoubledClaimPaysOnlyForAWatchedVideo) {
    // Chosen before the service exists, because the no-fill outcome already decides whether a
    // video loads at start-up.
    SandboxAdNetwork::Instance().SetNextRewarded(GetParam().outcome);
    engine::Runtime::Instance().Root()->AddChild("Ads")->AddComponent<SDKADV>();
    Advance(1.5);  // the service starts and loads a video (unless none fills)

    SetCounter(10, false);
    BonusWordDialog* dialog = OpenByCounter();
    auto* adv = Part(dialog, "ButtonADV")->GetComponent<MButton>();
    moneySteps.clear();
    Tap(adv->GetNode());
    // Only an outcome with a video blocks the button. When none loaded or it failed to show, the
    // button is free again right after the tap.
    EXPECT_EQ(adv->interactable(), !GetParam().plays) << "no second request while a video plays";
    Advance(9);  // the video, then the coins

    if (GetParam().pays) {
        EXPECT_EQ(Global::pProp().money(), 500);
        EXPECT_EQ(Global::pProp().bonusWord, 0);
        EXPECT_TRUE(Global::bFirstClaimBonusWord());
        EXPECT_EQ(Dialog(), nullptr);
        // The 200 gold fly as ten coins of 20, and the closing step makes eleven.
        EXPECT_EQ(moneySteps.size(), 11u) << "ten coins of 20, then the snap";
        EXPECT_EQ(ShownGold(), "500");
        EXPECT_EQ(storage->textCount->GetText(), "0");
    } else {
        EXPECT_EQ(Global::pProp().money(), 300);
        EXPECT_EQ(Global::pProp().bonusWord, 10);
        EXPECT_FALSE(Global::bFirstClaimBonusWord());
        // The flag must not be stored either; a saved one would raise the requirement to 25
        // without a claim.
        EXPECT_FALSE(StorageMgr::IsHave("bFirstClaimBonusWord"));
        // An assertion, because the next line uses a button that belongs to this very dialog.
        ASSERT_EQ(Dialog(), dialog) << "stays open";
        EXPECT_TRUE(adv->interactable()) << "the player may try again";
        EXPECT_TRUE(moneySteps.empty());
    }
}

// One run per outcome. The last argument turns the case name into the test's suffix, so names have
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BonusWordAdvertTest,
    ::testing::Values(AdCase{"Watched", SandboxAdNetwork::RewardedOutcome::Watch, true, true},
                      AdCase{"ClosedEarly", SandboxAdNetwork::RewardedOutcome::Close, true, false},
                      AdCase{"FailedToShow", SandboxAdNetwork::RewardedOutcome::FailToDisplay, false, false},
                      AdCase{"NotLoaded", SandboxAdNetwork::RewardedOutcome::NoFill, false, false}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return info.param.name; });

}  // namespace
