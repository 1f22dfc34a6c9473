#pragma once

// The template of the rating dialog, "Prefab/RateUsDialog".
class RateUsDialogLayout {
public:
    static void Register();
};
