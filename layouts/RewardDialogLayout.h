#pragma once

// The template of the reward dialog, "Prefab/RewardDialog", and of the chest that opens in it,
// "Skeletons/ChestCommon".
class RewardDialogLayout {
public:
    static void Register();
};
