#pragma once

// The templates of the piggy bank: the purchase dialog "Prefab/PigBankDialog" with its view,
// and the end-of-level dialog "Prefab/EndPigBankDialog".
class PigBankLayouts {
public:
    static void Register();
};
