#pragma once

#include "engine/core/Component.h"
#include "foundation/DialogBase.h"

// A dialog that opens itself when it starts.
class DialogShow : public engine::ComponentOf<DialogShow, DialogBase> {
public:
    // Plays the click sound and closes.
    void Close();

protected:
    // The mask is set up when the dialog starts, and only when it has one.
    void OnCreate() override {}
    void Start() override;
};
