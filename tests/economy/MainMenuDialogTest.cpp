/*
 * Drives the settings menu by taps, both as the map opens it and over a running level, and checks
 * the effects outside it: saved settings, text sizes, music, tweens, scenes and logged events.
 * Most tests take a menu from Open, which waits out the pop-in, then tap nodes found under tfRoot.
 * The level is stopped by pausing all tweens at once, so a long delay tween stands for the level:
 * while it plays, the level runs. Whatever closes the menu therefore has to resume the tweens or
 * hand that duty on.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "economy/MainMenuDialog.h"
#include "economy/ThemeSelectDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "foundation/LargeLetters.h"
#include "foundation/LargeText.h"
#include "foundation/StorageMgr.h"
#include "tests/economy/MenusFixture.h"
#include "widgets/MButton.h"
#include "wordplay/GameBase.h"

namespace {

class MainMenuDialogTest : public MenusTest {
protected:
    // The menu as the level's menu button opens it (over everything, the level stopped once it
    // is up) or as the map opens it.
    MainMenuDialog* Open(bool inLevel) {
        auto* menu = SceneMgr::AddNode<MainMenuDialog>(MainMenuDialog::kTemplate);
        EXPECT_NE(menu, nullptr);
        if (inLevel) {
            menu->GetNode()->SetParent(topRoot, false);
            menu->Show(true, [] { engine::Tweens::PauseAll(); });
        } else {
            menu->Show(false);
        }
        // Long enough for the pop-in to end and the pausing callback to run. A test that closes
        // the menu earlier cannot use Open.
        Advance(0.7);
        return menu;
    }
    static engine::Node* Button(MainMenuDialog* menu, const char* path) { return menu->tfRoot->Find(path); }
    // Reads the node's own flag, not its parents', and needs the path to exist because the result
    // of Find is dereferenced.
    static bool Shown(engine::Node* tf, const char* path) { return tf->Find(path)->ActiveSelf(); }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    engine::Node* WinDialog() const { return mainRoot->Find("WinDialog"); }
};

TEST_F(MainMenuDialogTest, OnTheMapOnlyTheSwitchesShowInALevelHomeAndThemeToo) {
    struct Case {
        bool inLevel;
        bool buttons;
        bool shorter;
    } cases[] = {{false, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inLevel ? "level" : "map");
        MainMenuDialog* menu = Open(c.inLevel);
        EXPECT_EQ(Button(menu, "ButtonLayer")->ActiveSelf(), c.buttons);
        EXPECT_TRUE(menu->tfMusic->ActiveInHierarchy());
        EXPECT_TRUE(menu->tfSound->ActiveInHierarchy());
        EXPECT_EQ(menu->tfRoot->Size().y == MainMenuDialog::kMapHeight, c.shorter);
        EXPECT_EQ(menu->InLevel(), c.inLevel);
        engine::Node::Destroy(menu->GetNode());
        // Destroying the node skips the close button, which would have resumed the tweens, so the
        // pause from the level case is lifted by hand.
        engine::Tweens::PlayAll();
        AdvanceFrames(1);
    }
}

TEST_F(MainMenuDialogTest, EachSwitchFlipsItsSettingSavesItAndShowsIt) {
    struct Case {
        const char* name;
        bool (AudioMgr::*on)() const;
        const char* key;
    } cases[] = {{"Music", &AudioMgr::IsMusicOn, AudioMgr::kKeyMusicOn},
                 {"Sound", &AudioMgr::IsSoundOn, AudioMgr::kKeySoundOn}};
    MainMenuDialog* menu = Open(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* tf = Button(menu, c.name);
        ASSERT_NE(tf, nullptr);
        // Both settings start on, so the first tap must give false and the second true.
        for (bool expected : {false, true}) {
            Tap(tf);
            EXPECT_EQ((audio->*c.on)(), expected);
            // The fallback is the opposite of the expected value, so a key that was never saved
            // fails: expecting false, a missing key would read as true.
            EXPECT_EQ(StorageMgr::GetBool(c.key, !expected), expected);
            EXPECT_EQ(Shown(tf, "ImageOn"), expected);
            EXPECT_EQ(Shown(tf, "ImageOff"), !expected);
            EXPECT_EQ(Shown(tf, "ImageBG/Image"), !expected);
        }
    }
    // Switched off elsewhere, the menu opens showing it.
    audio->SetMusicOn(false);
    // The first menu is still open and was built before the change, so only a new one shows that
    // the setting is read on opening.
    MainMenuDialog* again = Open(false);
    EXPECT_FALSE(Shown(again->tfMusic.Get(), "ImageOn"));
    EXPECT_TRUE(Shown(again->tfSound.Get(), "ImageOn"));
}

TEST_F(MainMenuDialogTest, LargeLettersSwitchSavesItAndEnlargesTheTextsThatFollowIt) {
    // A text on screen that follows the setting, as a ball letter or a dialog's body does.
    engine::Node* label = mainRoot->AddChild("Label");
    label->AddComponent<engine::Text>()->SetFontSize(40);
    label->AddComponent<LargeText>();
    AdvanceFrames(1);
    auto size = [label] { return label->GetComponent<engine::Text>()->FontSize(); };
    EXPECT_EQ(size(), 40);

    MainMenuDialog* menu = Open(false);
    engine::Node* tf = Button(menu, "LargeLetters");
    ASSERT_NE(tf, nullptr);
    EXPECT_FALSE(Shown(tf, "ImageOn"));
    // This setting starts off, so the order is the reverse of the audio switches'.
    for (bool expected : {true, false}) {
        Tap(tf);
        EXPECT_EQ(StorageMgr::GetBool(LargeLetters::kKey, !expected), expected);
        EXPECT_EQ(Shown(tf, "ImageOn"), expected);
        EXPECT_EQ(Shown(tf, "ImageBG/Image"), !expected);
        // 40 times 1.3 is 52. Coming back to exactly 40 shows that the original size is kept and
        // not lost to the enlargement.
        EXPECT_EQ(size(), expected ? 52 : 40);
    }
    // Saved on, a text made later starts large.
    Tap(tf);
    engine::Node* later = mainRoot->AddChild("Later");
    later->AddComponent<engine::Text>()->SetFontSize(30);
    later->AddComponent<LargeText>();
    AdvanceFrames(1);
    // The same factor of 1.3 takes 30 to 39, though no tap came after this text was made.
    EXPECT_EQ(later->GetComponent<engine::Text>()->FontSize(), 39);
    MainMenuDialog* again = Open(false);
    EXPECT_TRUE(Shown(again->tfLargeLetters.Get(), "ImageOn"));
}

TEST_F(MainMenuDialogTest, SwitchingMusicOffInALevelStopsItAndOnStartsItAgain) {
    LevelScreen();
    ASSERT_TRUE(MusicPlaying());
    MainMenuDialog* menu = Open(true);
    Tap(menu->tfMusic.Get());
    EXPECT_FALSE(MusicPlaying());
    Tap(menu->tfMusic.Get());
    EXPECT_TRUE(MusicPlaying());
    // The level's own clip has to come back; the map's is music_001.
    EXPECT_EQ(audio->asMusic->Clip()->Name(), "music_002");
}

TEST_F(MainMenuDialogTest, ClosingTheLevelsMenuLetsTheLevelRunAgain) {
    LevelScreen();
    // Far longer than the time the test advances, so a tween that is not playing must be paused,
    // not finished.
    engine::Tween levelTween = engine::Tweens::Delay(30);
    MainMenuDialog* menu = Open(true);
    engine::Handle<engine::Node> node(menu->GetNode());
    EXPECT_FALSE(levelTween.IsPlaying()) << "the level stands still behind the menu";
    Tap(Button(menu, "BtnClose"));
    // Checked before any time is advanced for the pop-out: the level resumes on the tap, not once
    // the menu is gone.
    EXPECT_TRUE(levelTween.IsPlaying());
    Advance(0.5);
    EXPECT_FALSE(node.IsAlive());
}

TEST_F(MainMenuDialogTest, AMenuClosedWhileItPopsInNeverStopsTheLevel) {
    LevelScreen();
    engine::Tween levelTween = engine::Tweens::Delay(30);
    // Built by hand because Open would wait until the pop-in is over.
    auto* menu = SceneMgr::AddNode<MainMenuDialog>(MainMenuDialog::kTemplate);
    menu->GetNode()->SetParent(topRoot, false);
    menu->Show(true, [] { engine::Tweens::PauseAll(); });
    engine::Handle<engine::Node> node(menu->GetNode());
    Advance(0.25);
    Tap(Button(menu, "BtnClose"));
    // Brings the total to 1.25 seconds, past the moment the pausing callback would have run, so a
    // callback that outlived the close would show as a stopped tween.
    Advance(1.0);
    EXPECT_TRUE(levelTween.IsPlaying());
    EXPECT_FALSE(node.IsAlive());
}

TEST_F(MainMenuDialogTest, TheThemeButtonHandsTheStoppedLevelToThePicker) {
    LevelScreen();
    engine::Tween levelTween = engine::Tweens::Delay(30);
    MainMenuDialog* menu = Open(true);
    engine::Handle<engine::Node> node(menu->GetNode());
    Tap(Button(menu, "ButtonLayer/BtnTheme"));
    Advance(0.6);
    EXPECT_FALSE(node.IsAlive());
    EXPECT_FALSE(levelTween.IsPlaying()) << "still stopped while the picker is open";
    engine::Node* picker = mainRoot->Find("ThemeSelectDialog(Clone)");
    ASSERT_NE(picker, nullptr);
    // The menu is already gone, so closing the picker is what must resume the level.
    Tap(picker->GetComponent<ThemeSelectDialog>()->tfRoot->Find("BtnClose"));
    EXPECT_TRUE(levelTween.IsPlaying());
}

TEST_F(MainMenuDialogTest, GoingHomeOverTheWinDialogClosesItAndResumesTheMusicBeforeTheMap) {
    LevelScreen(0);
    // Taken before leaving the level, so the comparison at the end shows that this very node
    // returns, not a new copy of the map.
    engine::Node* map = SceneMgr::dictScene()["MapScene"].Get();
    ASSERT_NE(map, nullptr);
    GameBase::OpenResultDialog();
    Advance(0.7);
    ASSERT_NE(WinDialog(), nullptr);
    engine::Handle<engine::Node> win(WinDialog());
    ASSERT_FALSE(MusicPlaying()) << "the win dialog pauses the music";
    // Called only to empty the event list, so the names read at the end come from going home.
    EventNames();

    MainMenuDialog* menu = Open(true);
    Tap(Button(menu, "ButtonLayer/BtnHome"));
    EXPECT_TRUE(MusicPlaying());
    // The win dialog pops out while the circle closes over the level.
    Advance(0.5);
    EXPECT_FALSE(win.IsAlive());
    // Half a second after the tap the level is still the current scene; the change to the map
    // comes within the following second.
    EXPECT_EQ(SceneMgr::sCurSceneName(), "GameScene(Clone)");
    Advance(1.0);
    EXPECT_EQ(SceneMgr::sCurSceneName(), "MapScene(Clone)");
    EXPECT_EQ(SceneMgr::pParam().objCurScene.Get(), map) << "the kept map comes back";
    EXPECT_EQ(audio->asMusic->Clip()->Name(), "music_001");
    auto names = EventNames();
    EXPECT_TRUE(Has(names, "LevelComplete_Back"));
    EXPECT_TRUE(Has(names, "Level_Quit"));
    EXPECT_FALSE(Has(names, "ChallengeLevel_Quit"));
}

TEST_F(MainMenuDialogTest, GoingHomeFromAChallengeReportsTheChallengeQuit) {
    LevelScreen(0);
    // As the challenge's own controller would have set it.
    Global::bChallenge() = true;
    Global::nChallengeDaySelect() = 4;
    Global::nChallengeDifficulty() = 2;
    EventNames();
    MainMenuDialog* menu = Open(true);
    Tap(Button(menu, "ButtonLayer/BtnHome"));
    // Read straight after the tap, so the quit has to be reported before the scene changes. The
    // whole events are taken here because their parameters are checked too.
    auto events = EventSink::TakeRecent();
    auto quit =
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "ChallengeLevel_Quit"; });
    ASSERT_NE(quit, events.end());
    // The globals count from zero and the event from one: day 4 is sent as 5, difficulty 2 as 3.
    EXPECT_EQ(quit->params["Date"], 5);
    EXPECT_EQ(quit->params["Hard"], 3);
    EXPECT_EQ(quit->params["Level_ID"], 1);
    // A challenge reports its own quit in place of the ordinary one, never both.
    for (auto& e : events) EXPECT_NE(e.name, "Level_Quit");
}

}  // namespace
