#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

// On a desktop, a frame around whatever a click at the mouse would press (a button, a ball,
// a word row), following it as it moves. It lives on the top layer, stays above every dialog
// and takes no clicks itself. Without a mouse (a phone, the driver) it never shows.
class HoverHighlight : public engine::ComponentOf<HoverHighlight> {
public:
    // The frame picture, a child of this node.
    engine::Handle<engine::Image> imgFrame;
    // Canvas units the frame stands out around its target.
    float fMargin = 10;

protected:
    void LateUpdate() override;
};
