#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

// The game killed outright in the middle of a purchase, then started again on the same save.
class StorePurchaseCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("lf-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<GameProcess> Launch(int run) {
        auto game = std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--driver", "--seed", "7", "--clock",
                                     "2026-03-14 09:30:00", "--save", (dir / "save.db").string()},
            (dir / ("stderr-" + std::to_string(run) + ".log")).string());
        EXPECT_TRUE(game->Started());
        // Start-up, the loading screen and the shop's answer.
        EXPECT_EQ(game->Send({{"cmd", "advance"}, {"seconds", 3}})["ok"], true);
        return game;
    }
    static int Gold(GameProcess& game) {
        json pref = game.Send({{"cmd", "getPref"}, {"key", "Prop_Money"}});
        return pref["present"] == true ? pref["value"].get<int>() : 300;  // the starting gold
    }
    static int Rewards(GameProcess& game) {
        int n = 0;
        json all = game.Send({{"cmd", "events"}});
        for (auto& e : all["events"])
            if (e["name"] == "Shoping_Commodity_Reward") ++n;
        return n;
    }
    std::string Log(int run) const {
        std::ifstream in(dir / ("stderr-" + std::to_string(run) + ".log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir;
};

TEST_F(StorePurchaseCrashTest, APurchaseKilledBeforeOrAfterItsGrantPaysOutExactlyOnce) {
    struct Case {
        const char* hold;
        int goldWhenKilled;  // over the gold before buying
    } cases[] = {
        {"grant", 0},      // the shop has completed it, the game has not granted it
        {"confirm", 600},  // granted and saved, the shop not yet told
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        SetUp();
        int run = 0;
        auto game = Launch(run);
        const int before = Gold(*game);
        json store = game->Send({{"cmd", "store"}, {"next", "success"}, {"hold", c.hold}, {"open", true}});
        ASSERT_EQ(store["ok"], true) << store.dump();
        ASSERT_EQ(store["initialized"], true);
        game->Send({{"cmd", "advance"}, {"seconds", 0.6}});
        // The player buys the first paid row through a real tap.
        const std::string buy = "MainCanvas/MainRoot/StoreDialog(Clone)/Root/Item1/BtnBuy";
        json tap = game->Send({{"cmd", "tap"}, {"path", buy}});
        ASSERT_EQ(tap["hit"], buy) << tap.dump();
        game->Send({{"cmd", "advance"}, {"seconds", 1}});
        store = game->Send({{"cmd", "store"}});
        ASSERT_EQ(store["pending"].size(), 1u) << store.dump();
        EXPECT_EQ(store["pending"][0]["productId"], "coins_small");
        EXPECT_EQ(Gold(*game), before + c.goldWhenKilled);

        game->Kill(SIGKILL);
        EXPECT_EQ(game->Wait(), 128 + SIGKILL);
        game.reset();
        ASSERT_TRUE(std::filesystem::exists(dir / "save.store.json"));

        // Two more starts on the same save: the first settles the purchase, the second finds
        // nothing left to do.
        for (int expectedRewards : {c.goldWhenKilled ? 0 : 1, 0}) {
            game = Launch(++run);
            EXPECT_EQ(Gold(*game), before + 600) << Log(run);
            EXPECT_EQ(game->Send({{"cmd", "store"}})["pending"].size(), 0u);
            EXPECT_EQ(Rewards(*game), expectedRewards) << Log(run);
            EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
            EXPECT_EQ(game->Wait(), 0);
        }
        TearDown();
    }
}

TEST_F(StorePurchaseCrashTest, TheDriverChoosesAdvertOutcomesAndRewardedRequestsAnswerThem) {
    auto game = Launch(0);
    struct Case {
        const char* rewarded;
        const char* result;
    } cases[] = {{"succ", "succ"}, {"close", "close"}, {"fail", "fail"}, {"noready", "noready"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewarded);
        ASSERT_EQ(game->Send({{"cmd", "ads"}, {"rewarded", c.rewarded}})["ok"], true);
        game->Send({{"cmd", "advance"}, {"seconds", 0.1}});
        // Results come with the answer of the request itself ("noready") or a later one.
        json results = game->Send({{"cmd", "ads"}, {"request", "AdChest"}})["results"];
        game->Send({{"cmd", "advance"}, {"seconds", 6}});
        json ads = game->Send({{"cmd", "ads"}});
        for (auto& r : ads["results"]) results.push_back(r);
        EXPECT_EQ(results, json::array({c.result})) << ads.dump();
        EXPECT_EQ(ads["showing"], false);
        // The player was told to wait: close that box before the next round.
        if (std::string(c.result) == "noready") {
            json box = game->Send({{"cmd", "findText"}, {"text", "The video is preparing."}});
            EXPECT_EQ(box["paths"].size(), 1u) << box.dump();
        }
    }
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
