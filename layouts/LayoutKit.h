#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class MButton;

// Small builders shared by the screen and dialog templates, so every template reads as a
// list of its parts. The palette keeps every screen in one look.
class LayoutKit {
public:
    struct Palette {
        static constexpr engine::Color kPanel{0.99f, 0.96f, 0.90f, 1};
        static constexpr engine::Color kPanelEdge{0.93f, 0.78f, 0.55f, 1};
        static constexpr engine::Color kInk{0.29f, 0.20f, 0.16f, 1};
        static constexpr engine::Color kAccent{0.98f, 0.55f, 0.24f, 1};
        static constexpr engine::Color kGreen{0.36f, 0.74f, 0.35f, 1};
        static constexpr engine::Color kBlue{0.27f, 0.58f, 0.90f, 1};
        static constexpr engine::Color kWhite{1, 1, 1, 1};
    };

    // A child stretched over its parent.
    static engine::Node* Stretch(engine::Node* parent, const std::string& name);
    // Makes `page` a vertical scroll view: a masked viewport inset by `padding` holding a
    // "Content" node pinned to its top, which grows with what is put in it.
    static engine::ScrollRect* VerticalScroll(engine::Node* page, float padding);
    static engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 size,
                             engine::Vec2 pos = {});
    static engine::Image* Panel(engine::Node* parent, const std::string& name, engine::Vec2 size,
                                engine::Color color, engine::Vec2 pos = {});
    static engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text,
                               int fontSize, engine::Color color, engine::Vec2 size, engine::Vec2 pos = {});
    // A picture of the game's UI atlas ("UI/GameUI" unless another atlas is named), nine-sliced
    // when the picture has borders.
    static engine::Image* Picture(engine::Node* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 size, engine::Vec2 pos = {},
                                  const std::string& atlas = "UI/GameUI");
    // A dialog's body text: it follows the large-letters setting and shrinks to its box.
    static void LargeBody(engine::Text* text);
    // A button of the atlas look `sprite` ("btn_green", ...) with a centred label child "Text".
    static MButton* Button(engine::Node* parent, const std::string& name, const std::string& label,
                           engine::Vec2 size, const std::string& sprite, engine::Vec2 pos = {});
};
