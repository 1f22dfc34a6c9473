#pragma once

// The template of the bonus-word dialog, "Prefab/BonusWordDialog".
class BonusWordDialogLayout {
public:
    static void Register();
};
