#pragma once

// "Prefab/StoreDialog": the store, one row per product the store lists.
class StoreDialogLayout {
public:
    static void Register();
};
