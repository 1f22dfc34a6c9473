#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

// The common frame of the economy and result dialogs: a full-screen node whose picture is the
// dark mask, and the panel "Root" that pops in and out.
class DialogFrame {
public:
    // `sprite` empty: the panel is a bare box, its parts float on the mask.
    static std::shared_ptr<engine::Node> Build(const std::string& name, engine::Node*& panel,
                                               engine::Vec2 panelSize, const std::string& sprite = "panel");
    // A title plate across the top edge of a panel.
    static void Title(engine::Node* panel, const std::string& text, float width);
};
