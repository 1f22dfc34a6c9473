#pragma once

// The map's own dialogs: "Prefab/LvDialog" (a level's number and title with its play button)
// and "Prefab/JumpMapDialog" (the spinner over a map switch).
class MapDialogLayouts {
public:
    static void Register();
};
