#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "foundation/DialogBase.h"

// The waiting overlay: a spinning panel on a mask, shown only when a wait lasts long enough.
class WaitingDialog : public engine::ComponentOf<WaitingDialog, DialogBase> {
public:
    static constexpr const char* kSequenceId = "SequenceWaitingDialog";

    void Show(float fDestroyTime, float fShowTime, std::function<void()> callback, bool b_destroy);
    void Close();

protected:
    void OnCreate() override;
};
