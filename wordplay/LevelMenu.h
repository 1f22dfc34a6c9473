#pragma once

class BonusWordsControl;

// What the board asks of the level screen's menu: its bonus-word counter, and the lucky-wheel
// countdown that every found word restarts. Kept in one place so the board reaches the menu
// only through these two calls.
class LevelMenu {
public:
    // The running level screen's bonus-word counter, or none.
    static BonusWordsControl* WordStorage();
    static void CheckOpenTurntable();

    LevelMenu() = delete;
};
