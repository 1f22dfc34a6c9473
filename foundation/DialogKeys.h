#pragma once

#include "engine/core/Component.h"
#include "engine/input/Keyboard.h"

class DialogBase;

// The keys of the topmost open dialog, ahead of the screen below it: Enter presses the
// dialog's default button, Esc its close button; every other key stops at the dialog, so
// typing cannot reach the balls behind it. Lives on the main screen for the whole run.
class DialogKeys : public engine::ComponentOf<DialogKeys> {
public:
    static constexpr int kPriority = 100;

    bool HandleKey(const engine::KeyEvent& event);
    // The open dialog drawn on top of everything else, or none.
    static DialogBase* TopDialog();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};
