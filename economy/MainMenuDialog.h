#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "foundation/DialogBase.h"

class MButton;

// The settings menu ("Prefab/MainMenuDialog"): the music, sound and large-letters switches
// everywhere, and in
// a level also the way home and the theme picker. The map opens it under the main root with
// Show(false); the level's menu button opens it under the top root with Show(true, callback),
// its callback stopping every tween once the menu is up. Every way out of a level's menu lets
// the level run again.
class MainMenuDialog : public engine::ComponentOf<MainMenuDialog, DialogBase> {
public:
    static constexpr const char* kTemplate = "Prefab/MainMenuDialog";
    // The panel's height without the home and theme buttons.
    static constexpr float kMapHeight = 655;

    // The switches; each has "ImageOn", "ImageOff" and "ImageBG/Image".
    engine::Handle<engine::Node> tfMusic;
    engine::Handle<engine::Node> tfSound;
    engine::Handle<engine::Node> tfLargeLetters;

    // b_go: opened in a level (home and theme shown). `callback` runs when the menu has opened.
    void Show(bool b_go, std::function<void()> callback = nullptr);
    void SetMusic();
    void SetSound();
    void SetLargeLetters();
    // Closes; in a level the level runs again.
    void ClickClose(MButton* button);
    // Closes, closes an open win dialog, and goes back to the map through the circle.
    void ClickHome(MButton* button);
    // Closes and opens the theme picker, which lets the level run again when it closes.
    void ClickTheme(MButton* button);
    void ClickMusic(MButton* button);
    void ClickSound(MButton* button);
    // Bigger ball letters, word-panel cells and dialog text; saved at once.
    void ClickLargeLetters(MButton* button);
    // Resumes every tween the level's menu button paused.
    void ResumeTweens();

    bool InLevel() const { return bGo_; }

    void RemapRefs(const engine::RefMap& map) override;

private:
    // Takes the button out of play (a second tap must not close twice) and pops out.
    void CloseMenu(MButton* button);
    static void ShowSwitch(engine::Node* tf, bool on);

    bool bGo_ = false;
    bool bClosing_ = false;
};
