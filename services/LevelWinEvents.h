#pragma once

// The events of a won level, kept in the save until they have gone out. They are staged in the
// same transaction that saves the win, so the save and the events file never tell two stories:
// a game killed between the commit and the sending sends them at its next start. A kill after
// the sending and before the staged copy is cleared sends them once more then (at least once,
// never lost).
class LevelWinEvents {
public:
    static constexpr const char* kKey = "LevelWinEvents";

    // Inside the win's transaction. `levelIndex` is 0-based; `firstWin` is the first win of the
    // newest level and `isNew` Global.bFirstDay.
    static void Stage(int levelIndex, int letterTips, int bollTips, int rewordWord, bool isNew,
                      bool firstWin);
    // A won daily challenge ("ChallengeLevel_Victory"), inside the transaction that saves its
    // progress: day and difficulty 0-based, `levelIndex` into that difficulty's pool.
    static void StageChallenge(int daySelect, int difficulty, int levelIndex, int bollTips, int rewordWord,
                               bool isNew);
    // Sends every staged win's "LevelGame_Complete", "Level_Victory" and, for a first win on the
    // first day, "LevelFin_Firstday_Level" (a challenge's "ChallengeLevel_Victory"); then clears
    // them. After the win's commit and at start-up.
    static void Deliver();

    LevelWinEvents() = delete;
};
