#pragma once

// The challenge's dialogs: the calendar ("Prefab/DailyChallengeDialog") and the result of a
// won challenge ("Prefab/WinChallengeDialog").
class ChallengeDialogLayouts {
public:
    static void Register();
};
