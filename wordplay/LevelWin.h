#pragma once

// The win of a normal level, saved whole the moment its last word is found: the piggy bank's
// share, the new highest level (for the newest level) and the win's events go into one
// transaction, so a game killed or quit at any instant after the last word keeps all of it, and
// a replay of the level afterwards is a replay (it pays half a share). The piggy-bank and win
// dialogs that follow only show what this saved.
class LevelWin {
public:
    struct Result {
        int level = 0;          // Global.nCurLevel, 0-based
        bool firstWin = false;  // the newest level was won: the highest level moved on
        int share = 0;          // the piggy bank's share: 100 or 110, halved for a replay
        int bankBefore = 0;
        int bankAfter = 0;    // the share saved, the bank kept within its capacity
        int chestGold = 0;    // owed until claimed: this win filled the chest bar
        int themeNumber = 0;  // unlocked by this win: it filled the theme bar
    };
    // What a full chest bar pays.
    static constexpr int kChestGold = 50;

    // Records the win of Global.nCurLevel (Global.pCurLevel's counters go into its events).
    static Result Record();
    // Whether winning the level with 0-based index `level` fills the chest bar (it reaches a
    // map chest's level mark), and the number of the theme whose bar it fills (0: none).
    static bool FillsChestBar(int level);
    static int ThemeFilledBy(int level);

    LevelWin() = delete;
};
