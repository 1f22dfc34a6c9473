#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The sandbox services draw their own screens (an advert, a payment sheet) the way a real
// service's native view sits above the game: a full-screen layer over every scene root that
// swallows taps. Plain coloured panels, so they never look like part of the game.
class SandboxOverlay {
public:
    // A new full-screen layer under the scene root, above everything there now.
    static engine::Node* CreateLayer(const std::string& name, engine::Color backdrop);
    // Moves `layer` above scene roots added since (a screen switch adds one).
    static void KeepOnTop(engine::Node* layer);

    static engine::Image* AddPanel(engine::Node* parent, const std::string& name, engine::Vec2 size,
                                   engine::Vec2 pos, engine::Color color);
    static engine::Text* AddLabel(engine::Node* parent, const std::string& name, const std::string& text,
                                  int fontSize, engine::Vec2 size, engine::Vec2 pos,
                                  engine::Color color = {1, 1, 1, 1});
    // A flat button with a centred label child "Text".
    static engine::Button* AddButton(engine::Node* parent, const std::string& name, const std::string& label,
                                     engine::Vec2 size, engine::Vec2 pos, engine::Color face);
};
