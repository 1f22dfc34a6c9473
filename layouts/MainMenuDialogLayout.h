#pragma once

// The template of the settings menu, "Prefab/MainMenuDialog".
class MainMenuDialogLayout {
public:
    static void Register();
};
