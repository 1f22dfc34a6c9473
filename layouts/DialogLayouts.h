#pragma once

// The templates of the shared dialogs: "Prefab/WaitingDialog", "Prefab/CircleDialog",
// "Prefab/MsgBoxDialog" and "Prefab/MsgPicBoxDialog".
class DialogLayouts {
public:
    static void Register();
};
