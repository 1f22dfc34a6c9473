#pragma once

// The templates of the daily rewards: the lucky wheel "Prefab/TurntableDialog", the sign-in
// row "Prefab/SignInDialog" and the starter gift pack "Prefab/GiftDialog".
class DailyRewardLayouts {
public:
    // The wheel picture's sector k is centred this many degrees clockwise from its top.
    static float SectorCentre(int id) { return 30.0f + 45.0f * static_cast<float>(id - 1); }
    static constexpr int kSectors = 8;

    static void Register();
};
