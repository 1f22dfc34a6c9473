#pragma once

// The template of the theme picker, "Prefab/ThemeSelectDialog".
class ThemeSelectDialogLayout {
public:
    static void Register();
};
