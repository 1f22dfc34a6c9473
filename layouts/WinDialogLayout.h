#pragma once

// The template of the level result dialog, "Prefab/WinDialog".
class WinDialogLayout {
public:
    static void Register();
};
