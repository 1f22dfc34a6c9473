/*
 * Plays the challenge screen through simulated taps and time, and checks which balls drop and when
 * the level is won. Start puts a known level into the pool and the calendar, loads the scene and
 * waits for the first drop; Spell then removes one word at a time. The tests compare the board,
 * the counter, the saved calendar and the sent events with values worked out from the level as it
 * was dealt.
 */
#include <string>
#include <vector>

#include "app/BoardSpelling.h"
#include "challenge/ChallengeBallControl.h"
#include "challenge/ChallengeInfoControl.h"
#include "challenge/ChallengeMain.h"
#include "challenge/ChallengeWinDialog.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "foundation/LoadMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "layouts/Layouts.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"
#include "wordplay/ItemBall.h"

namespace {

// The shipped challenge screen playing a small pool level: five words of three balls each, two
// of them with a ball of two letters, on day 1 at the difficulty under test.
class ChallengeBoardTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PhysicsSystem::Instance();
        // Content has to be loaded first: Start overwrites a level inside the pools this fills.
        ASSERT_TRUE(InitBaseData::LoadContent());
        Layouts::RegisterAll();
    }

    // Sets up a round at `difficulty` (0 to 2), which is both the index of the pool and the day's
    // status. A status of 2, for example, means two challenges are already won, so the third is
    // the next to play. It must run before anything that uses the scene pointers or `words`.
    void Start(int difficulty) {
        LevelData& level = (*Global::ltChallengeLevels()[static_cast<size_t>(difficulty)])[0];
        level = LevelData{};
        level.title = "Farm";
        level.words = {"cat", "dog", "sheep", "hen", "cow"};
        level.details.Set("cat", {{"c", 100}, {"a", 100}, {"t", 100}});
        level.details.Set("dog", {{"d", 100}, {"o", 100}, {"g", 100}});
        level.details.Set("sheep", {{"sh", 100}, {"ee", 100}, {"p", 100}});
        level.details.Set("hen", {{"h", 100}, {"e", 100}, {"n", 100}});
        level.details.Set("cow", {{"c", 100}, {"o", 100}, {"w", 100}});
        ChallengeData& calendar = Global::ltChallengePrefs();
        calendar = ChallengeData{};
        calendar.day = 1;
        calendar.status = {difficulty};
        // Level 0 is chosen for all three difficulties, which is the entry replaced above.
        calendar.level = {{0, 0, 0}};
        calendar.time = "2030-01-01 00:00:00";
        calendar.Save();
        ASSERT_TRUE(Global::SelectChallenge(0));
        scene = LoadMgr::LoadNode(ChallengeMain::kScene);
        AdvanceFrames(1);
        game = dynamic_cast<ChallengeMain*>(Global::pMain().Get());
        ASSERT_NE(game, nullptr);
        board = dynamic_cast<ChallengeBallControl*>(game->pBallCtrl.Get());
        info = game->pInfoCtrl.Get();
        ASSERT_TRUE(board && info);
        words = Global::pCurLevel()->words;  // in the order dealt
        // The title, then the first drop.
        Advance(2 + 0.2 * 6 + 2.5);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (auto& ball : board->Describe().balls) texts.push_back(ball.letter);
        return texts;
    }
    // Taps the balls of `word` as a player would, and lets its balls fly to the counter.
    void Spell(const std::string& word) {
        // This copy must stay alive while `all` and `chosen` are in use, since both point into it.
        const BoardDescription board_ = board->Describe();
        std::vector<const BoardDescription::Ball*> all;
        for (auto& b : board_.balls) all.push_back(&b);
        const auto chosen = BoardSpelling::Of(word, all);
        ASSERT_FALSE(chosen.empty()) << word << " cannot be spelled from the board";
        // Handles to all the balls are taken before the first tap, because a tap may change the
        // board; each is then checked again just before its own tap.
        std::vector<engine::Handle<ItemBall>> handles;
        for (auto* b : chosen) handles.emplace_back(b->ball);
        for (auto& h : handles) {
            ASSERT_TRUE(h) << word;
            Tap(h->GetNode());
        }
        Advance(0.4);
    }
    // The ball texts of `word` in the level's order, so "sheep" gives "sh", "ee", "p". The word
    // must have an entry in the level's details, as the result of Find is dereferenced unchecked.
    static std::vector<std::string> Balls(const LevelData& level, const std::string& word) {
        std::vector<std::string> out;
        for (auto& l : *level.details.Find(word)) out.push_back(l.cr);
        return out;
    }
    static engine::Node* WinDialog() {
        // Destroyed nodes are skipped, so a dialog from an earlier round that is still listed does
        // not count as open.
        for (auto& node : engine::Runtime::Instance().Root()->Children())
            if (!node->IsDestroyed() && node->Name() == "WinDialog" &&
                node->GetComponent<ChallengeWinDialog>())
                return node.get();
        return nullptr;
    }
    static bool WinDialogOpen() { return WinDialog() != nullptr; }

    // Set by Start and valid only until the scene is destroyed; `words` is a copy and does not
    // depend on it.
    engine::Node* scene = nullptr;
    ChallengeMain* game = nullptr;
    ChallengeBallControl* board = nullptr;
    ChallengeInfoControl* info = nullptr;
    std::vector<std::string> words;
};

TEST_F(ChallengeBoardTest, EachDropBringsOneWordAndAtMostTwoEarlyLettersOfTheNext) {
    Start(2);
    const LevelData& level = *Global::pCurLevel();
    // First: the first word, then the last and third-from-last balls of the words after it.
    std::vector<std::string> expected = Balls(level, words[0]);
    std::vector<std::string> early;
    // For each word after the first, the balls that have not dropped yet; left[0] belongs to
    // words[1].
    std::vector<std::vector<std::string>> left;
    for (size_t w = 1; w < words.size(); ++w) left.push_back(Balls(level, words[w]));
    int budget = 2;
    for (auto& later : left) {
        // Steps back by two from the last ball until two early balls are used. With three balls it
        // takes index 2, then 0, and leaves the middle one, so the first drop is 3 + 2 = 5 balls.
        // Going backwards keeps the lower indexes right after each erase.
        for (int i = static_cast<int>(later.size()) - 1; i >= 0 && budget > 0; i -= 2, --budget) {
            expected.push_back(later[static_cast<size_t>(i)]);
            later.erase(later.begin() + i);
        }
        if (budget == 0) break;
    }
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(info->textLevel->GetText(), "0/12");

    // Each found word brings the next word's balls still to drop, and two early ones more.
    for (size_t w = 1; w < words.size(); ++w) {
        SCOPED_TRACE(words[w - 1]);
        const size_t before = board->BallCount();
        Spell(words[w - 1]);
        Advance(0.2 * 6 + 2);
        const std::vector<std::string>& rest = left[w - 1];
        size_t arriving = rest.size();
        int more = 2;
        for (size_t v = w; v < left.size() && more > 0; ++v) {
            // Stepping by two through n balls reaches (n + 1) / 2 of them: two of three, or the
            // only one. A normal round here brings 1 remaining ball and 2 early ones, so the board
            // goes 5 - 3 + 3 = 5.
            const int take = std::min<int>(more, static_cast<int>((left[v].size() + 1) / 2));
            arriving += static_cast<size_t>(take);
            more -= take;
            // What is taken early is no longer in that word's group.
            for (int i = static_cast<int>(left[v].size()) - 1, k = 0; k < take; i -= 2, ++k)
                left[v].erase(left[v].begin() + i);
        }
        const size_t found = level.details.Find(words[w - 1])->size();
        // The fourth word brings the counter to the target of 12 and ends the level, so no further
        // drop is expected.
        if (game->LevelWon()) break;
        EXPECT_EQ(board->BallCount(), before - found + arriving);
    }
}

struct WinCase {
    int difficulty;
    int wordsToWin;
};

// Balls are counted, not letters or words; the challenge is won exactly when the count
// reaches its difficulty's target, and the win is saved at that moment.
TEST_F(ChallengeBoardTest, TheCounterCountsRemovedBallsAndWinsExactlyAtTheTarget) {
    // Two, three and four words of three balls mean wins at 6, 9 and 12 balls.
    for (const WinCase c : {WinCase{0, 2}, WinCase{1, 3}, WinCase{2, 4}}) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        Start(c.difficulty);
        const int target = ChallengeInfoControl{}.ltDifficulty[static_cast<size_t>(c.difficulty)];
        for (int w = 0; w < c.wordsToWin; ++w) {
            EXPECT_FALSE(game->LevelWon());
            Spell(words[static_cast<size_t>(w)]);
            EXPECT_EQ(info->nBallDestroyCount(), 3 * (w + 1));
            EXPECT_EQ(info->textLevel->GetText(), std::to_string(3 * (w + 1)) + "/" + std::to_string(target));
            if (w + 1 < c.wordsToWin) {
                EXPECT_FALSE(game->LevelWon());
                // Read back from storage, not from memory, so a win saved too early would show
                // here.
                EXPECT_EQ(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}").status,
                          std::vector<int>{c.difficulty});
                Advance(0.2 * 6 + 2);
            }
        }
        EXPECT_TRUE(game->LevelWon());
        EXPECT_EQ(board->BallCount(), 0u) << "the board is cleared";
        // The saved status goes up by one with the winning word, before the dialog opens, so the
        // win does not depend on the dialog.
        EXPECT_EQ(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}").status,
                  std::vector<int>{c.difficulty + 1});
        EXPECT_FALSE(WinDialogOpen());
        Advance(2.1);
        EXPECT_TRUE(WinDialogOpen()) << "two seconds after the winning word";
        bool victory = false;
        for (auto& e : EventSink::TakeRecent())
            victory |= e.name == "ChallengeLevel_Victory" && e.params["Hard"] == c.difficulty + 1;
        EXPECT_TRUE(victory);
        engine::Node::Destroy(scene);
        // The dialog hangs under the root and not under the scene, so it is destroyed separately;
        // the frames after it let both go before the next round starts.
        engine::Node::Destroy(WinDialog());
        AdvanceFrames(2);
    }
}

}  // namespace
