#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kMain = "MainCanvas/MainRoot/";
constexpr const char* kMap = "MainCanvas/MainRoot/MapScene(Clone)/";

// A player who has played 25 levels from a fresh install (the bot, today) comes back tomorrow:
// the map shows the wheel's and the gift's entrances, the day's sign-in opens by itself and
// pays its box, the free spin pays its sector once, and the starter bundle is bought through
// the sandbox shop once and never offered again.
class DailyRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lf-e2e-daily-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        save = (dir / "save.db").string();
        GameProcess bot({"--headless", "--autoplay", "25", "--seed", "7", "--save", save},
                        (dir / "bot.log").string(), Environment());
        ASSERT_TRUE(bot.Started());
        ASSERT_EQ(bot.Wait(), 0) << "the bot plays the first 25 levels";
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    std::vector<std::pair<std::string, std::string>> Environment() const {
        return {{"XDG_STATE_HOME", (dir / "state").string()},
                {"XDG_CONFIG_HOME", (dir / "config").string()},
                {"XDG_DATA_HOME", (dir / "data").string()}};
    }
    void Start(const std::string& log) {
        game = std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--driver", "--seed", "7", "--save", save},
            (dir / log).string(), Environment());
        ASSERT_TRUE(game->Started());
    }
    json Send(const json& command) { return game->Send(command); }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    bool Shown(const std::string& path) {
        json found = Send({{"cmd", "find"}, {"path", path}});
        return found["ok"] == true && found["node"].value("activeInHierarchy", false);
    }
    json Tap(const std::string& path) { return Send({{"cmd", "tap"}, {"path", path}}); }
    int Pref(const char* key, int fallback) {
        json v = Send({{"cmd", "getPref"}, {"key", key}});
        return v["value"].is_number() ? v["value"].get<int>() : fallback;
    }
    std::vector<json> Events(const std::string& name) {
        std::vector<json> found;
        const json answer = Send({{"cmd", "events"}});
        for (const json& e : answer["events"])
            if (e["name"] == name) found.push_back(e);
        return found;
    }
    // This moment tomorrow, as the driver's clock takes it.
    static std::string Tomorrow() {
        std::time_t now = std::time(nullptr) + 86400;
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        return text;
    }

    std::filesystem::path dir;
    std::string save;
    std::unique_ptr<GameProcess> game;
};

TEST_F(DailyRewardsTest, TheNextDayTheSignInOpensTheWheelPaysAndTheBundleIsBoughtOnce) {
    Start("driver.log");
    ASSERT_EQ(Send({{"cmd", "setClock"}, {"local", Tomorrow()}})["ok"], true);
    ASSERT_EQ(Pref("SignIn_Num", 0), 1) << "the bot took day 1 on its way";
    Advance(3);

    // The sign-in opens by itself on the first start of the day, day 2 due.
    const std::string signIn = std::string(kMain) + "SignInDialog(Clone)";
    ASSERT_TRUE(Shown(signIn)) << "the day's sign-in opens by itself";
    const int goldBefore = Pref("Prop_Money", 300);
    ASSERT_EQ(Tap(signIn + "/Root/Day2")["hit"], signIn + "/Root/Day2");
    Advance(2);
    ASSERT_EQ(Send({{"cmd", "tapName"}, {"name", "BtnReceiveUnderline"}})["ok"], true);
    Advance(2);
    EXPECT_EQ(Pref("Prop_Money", 300), goldBefore + 80) << "day 2 pays 80 gold";
    EXPECT_EQ(Pref("SignIn_Num", 0), 2);
    EXPECT_FALSE(Shown(signIn));
    auto daily = Events("Daily_Reward");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0]["params"]["DailyType"], "Free");

    // The entrances of the wheel and the gift, the gift counting its offer down.
    EXPECT_TRUE(Shown(std::string(kMap) + "BtnTurntable"));
    ASSERT_TRUE(Shown(std::string(kMap) + "BtnGift"));
    const json label = Send({{"cmd", "find"}, {"path", std::string(kMap) + "BtnGift/CountDown"}});
    const std::string countdown = label["node"].value("text", "");
    EXPECT_EQ(countdown.rfind("0d ", 0), 0u) << countdown << ": less than a day of the 48 hours left";

    // The free spin pays its sector once and is used for the day.
    const int goldSpin = Pref("Prop_Money", 300);
    const int hintsSpin = Pref("Prop_WordHint", 0) + Pref("Prop_BallHint", 0);
    ASSERT_EQ(Tap(std::string(kMap) + "BtnTurntable")["ok"], true);
    Advance(1);
    const std::string wheel = std::string(kMain) + "TurntableDialog(Clone)";
    ASSERT_EQ(Tap(wheel + "/Root/BtnOrdinary")["hit"], wheel + "/Root/BtnOrdinary");
    Advance(16);
    EXPECT_FALSE(Shown(wheel)) << "it closes by itself once the prize has landed";
    auto reward = Events("LuckyWheel_Reward");
    ASSERT_EQ(reward.size(), 1u);
    const json& params = reward[0]["params"];
    EXPECT_EQ(params["LuckyType"], "Free");
    const int gold = params.value("LuckyMoney", 0);
    const int hints = params.value("LuckyWordHint", 0) + params.value("LuckyBallHint", 0);
    EXPECT_GT(gold + hints, 0);
    EXPECT_EQ(Pref("Prop_Money", 300), goldSpin + gold);
    EXPECT_EQ(Pref("Prop_WordHint", 0) + Pref("Prop_BallHint", 0), hintsSpin + hints);
    EXPECT_FALSE(Shown(std::string(kMap) + "BtnTurntable")) << "the day's free spin is used";

    // The bundle, bought through the shop.
    const int goldGift = Pref("Prop_Money", 300);
    const int wordHints = Pref("Prop_WordHint", 0);
    ASSERT_EQ(Send({{"cmd", "store"}, {"next", "success"}})["ok"], true);
    ASSERT_EQ(Tap(std::string(kMap) + "BtnGift")["ok"], true);
    Advance(1);
    const std::string gift = std::string(kMain) + "GiftDialog(Clone)";
    ASSERT_EQ(Tap(gift + "/Root/BtnBuy")["hit"], gift + "/Root/BtnBuy");
    Advance(4);
    EXPECT_FALSE(Shown(gift));
    EXPECT_EQ(Pref("Prop_Money", 300), goldGift + 1200);
    EXPECT_EQ(Pref("Prop_WordHint", 0), wordHints + 5);
    EXPECT_EQ(Pref("GiftReceived", 0), 1);
    ASSERT_EQ(Send({{"cmd", "tapName"}, {"name", "BtnReceive"}})["ok"], true) << "the reward dialog shows it";
    Advance(2);
    EXPECT_FALSE(Shown(std::string(kMap) + "BtnGift")) << "the offer is over for good";
    Send({{"cmd", "quit"}});
    EXPECT_EQ(game->Wait(), 0);

    // A later start of the same day: no sign-in, no gift, and the bundle paid only once.
    Start("again.log");
    ASSERT_EQ(Send({{"cmd", "setClock"}, {"local", Tomorrow()}})["ok"], true);
    Advance(3);
    EXPECT_FALSE(Shown(signIn));
    EXPECT_FALSE(Shown(std::string(kMap) + "BtnGift"));
    EXPECT_FALSE(Shown(std::string(kMap) + "BtnTurntable"));
    EXPECT_EQ(Pref("Prop_Money", 300), goldGift + 1200);
    Send({{"cmd", "quit"}});
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
