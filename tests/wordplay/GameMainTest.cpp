/*
 * Runs the level controller on a bare scene and checks the start of a level, its background and
 * the gold shared out after a win. The controller takes its input from the Global state, so tests
 * set the level indices or the theme before they build the scene, whose activation starts it.
 * Level indices count from zero.
 */
#include <set>

#include "economy/EndPigBankDialog.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"
#include "wordplay/GameMain.h"

namespace {

// A level screen with only its controller, title and background: the level's start, its
// title and the theme, against the shipped content.
class GameMainTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The tests index into the level list, so the content must be loaded first.
        ASSERT_TRUE(InitBaseData::LoadContent());
        // Throws away events from the set-up, so that a test's first event is the level's own.
        EventSink::TakeRecent();
    }
    GameMain* MakeScene() {
        engine::Node* scene = engine::Runtime::Instance().Root()->AddChild("GameScene");
        // Kept inactive until the title and the background are assigned, because the controller
        // uses them as soon as it starts.
        scene->SetActive(false);
        auto* game = scene->AddComponent<GameMain>();
        game->textTitle = scene->AddChild("Title")->AddComponent<engine::Text>();
        game->textTitle->GetNode()->SetLocalPosition({0, 400, 0});
        game->imgBackground = scene->AddChild("Background")->AddComponent<engine::RawImage>();
        scene->SetActive(true);
        return game;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& e : EventSink::TakeRecent()) names.push_back(e.name);
        return names;
    }
};

TEST_F(GameMainTest, StartingALevelSendsItsEventsAndShowsItsTitleForTwoSeconds) {
    struct Case {
        // The newest level counts as "New"; one below it is a "Continue".
        int cur, max;
        const char* type;
    } cases[] = {{4, 4, "New"}, {2, 4, "Continue"}};
    for (auto& c : cases) {
        Global::nCurLevel() = c.cur;
        Global::nMaxLevel() = c.max;
        // Any value but zero will do: it makes the reset at the start visible.
        Global::ltLevels()[static_cast<size_t>(c.cur)].nBollTipsUseCount = 5;
        GameMain* game = MakeScene();
        EXPECT_EQ(Global::pMain().Get(), game);
        AdvanceFrames(1);
        // Compares addresses: the current level is the entry in the list itself and not a copy.
        EXPECT_EQ(Global::pCurLevel(), &Global::ltLevels()[static_cast<size_t>(c.cur)]);
        EXPECT_EQ(Global::pCurLevel()->nBollTipsUseCount, 0);
        // Taking the events also empties the record, so the next case starts clean.
        auto events = EventSink::TakeRecent();
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[0].name, "LevelStart");
        EXPECT_EQ(events[1].name, "Level_Start");
        EXPECT_EQ(events[1].params["LevelType"], c.type);
        // Events number levels from one: index 4 is sent as 5.
        EXPECT_EQ(events[1].params["Level_ID"], c.cur + 1);

        engine::Node* title = game->textTitle->GetNode();
        EXPECT_EQ(game->textTitle->GetText(), Global::pCurLevel()->title);
        Advance(1.0);
        EXPECT_TRUE(title->ActiveSelf());
        EXPECT_NEAR(title->LocalPosition().y, 400, 1) << "dropped into its place";
        Advance(1.2);
        EXPECT_FALSE(title->ActiveSelf()) << "gone after two seconds";
        engine::Node::Destroy(game->GetNode());
        AdvanceFrames(1);
        // Needs the frame before it, in which the destroyed scene goes away.
        EXPECT_FALSE(Global::pMain().IsAlive());
    }
}

TEST_F(GameMainTest, TheChosenThemeIsTheBackgroundFromTheFirstFrame) {
    Global::pProp().themeID = 2;
    GameMain* game = MakeScene();
    // Checked without running a frame, so the theme must be in place once the scene is active.
    ASSERT_NE(game->imgBackground->texture, nullptr);
    // Theme numbers in texture names start at one, so theme 2 uses "Theme3".
    EXPECT_NE(game->imgBackground->texture->Name().find("Theme3"), std::string::npos);
}

TEST_F(GameMainTest, AFirstThemeKeepsTheScenesOwnBackground) {
    GameMain* game = MakeScene();
    EXPECT_EQ(game->imgBackground->texture, nullptr);
}

TEST_F(GameMainTest, TheWinSharesTheNewestLevelsGoldAndHalvesItForAReplay) {
    // A win gives one of two amounts. The newest level gives 100 or 110, a replay half of that, 50
    // or 55.
    struct Case {
        int cur, max, low, high;
    } cases[] = {{3, 3, 100, 110}, {1, 3, 50, 55}};
    for (auto& c : cases) {
        Global::nCurLevel() = c.cur;
        Global::nMaxLevel() = c.max;
        GameMain* game = MakeScene();
        std::set<int> seen;
        for (int i = 0; i < 40; ++i) {
            // Forty wins of the same level, each saved on its own.
            game->winRecord.reset();
            // Put back before each win, because a raised maximum would turn the newest level into
            // a replay and halve the gold.
            Global::nMaxLevel() = c.max;
            game->OpenWinDialog();
            seen.insert(game->nWinPigGold);
        }
        EXPECT_EQ(seen, (std::set<int>{c.low, c.high})) << c.cur;
        // Each win hands its share to a piggy-bank dialog of its own, two seconds later.
        auto shares = [] {
            // A multiset keeps equal amounts apart, so its size is the number of dialogs. Nodes
            // already marked as destroyed are left out.
            std::multiset<int> out;
            for (auto& node : engine::Runtime::Instance().Root()->Children())
                if (auto* pig = node->GetComponent<EndPigBankDialog>(); pig && !node->IsDestroyed())
                    out.insert(pig->addGold);
            return out;
        };
        Advance(1.9);
        EXPECT_TRUE(shares().empty()) << "nothing before two seconds";
        Advance(0.2);
        std::multiset<int> handed = shares();
        EXPECT_EQ(handed.size(), 40u);
        EXPECT_EQ(std::set<int>(handed.begin(), handed.end()), (std::set<int>{c.low, c.high})) << c.cur;
        // The dialogs hang under the runtime root and not under the scene, so they would outlive
        // it and be counted in the next case.
        for (auto& node : engine::Runtime::Instance().Root()->Children())
            if (node->GetComponent<EndPigBankDialog>()) engine::Node::Destroy(node.get());
        engine::Node::Destroy(game->GetNode());
        AdvanceFrames(1);
    }
}

}  // namespace
