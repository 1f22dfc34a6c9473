#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/TextRenderer.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// Where nodes and their texts end up on screen, for reviewers and layout tests: every
// rectangle is in canvas units (origin at the centre, y up) after all parents' transforms,
// the axis-aligned box around the node's rotated and scaled rectangle. Texts are laid out as
// the renderer would draw them (wrapping and best fit included), at one pixel per canvas unit.
class NodeGeometry {
public:
    // What a label's text takes on screen.
    struct TextBox {
        engine::Rect drawn;           // the laid-out text, on screen
        float width = 0, height = 0;  // the laid-out text, in the label's own units
        int fontSize = 0;             // after best fit
        int lines = 0;
        bool overflows = false;  // wider or taller than the label's own rectangle
        bool clipped = false;    // cut by the screen's edge or a clipping ancestor
    };

    // The node's rectangle on screen.
    static engine::Rect ScreenRect(const engine::Node& node);
    // The part of the screen the node may draw in: the visible area cut by every clipping
    // ancestor (empty width or height when nothing shows).
    static engine::Rect ClipRect(const engine::Node& node);
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance = 0.5f);

    // False for a node without a Text or with an empty one.
    bool MeasureText(const engine::Node& node, TextBox& out);

    // {"x","y","w","h"} of a rectangle (x, y its centre, as the driver's "find" answers).
    static nlohmann::json RectJson(const engine::Rect& r);
    // The text fields of a label: "textWidth", "textHeight", "fontSize", "lines",
    // "overflows", "clipped" (nothing for a node without text).
    void AddTextFields(const engine::Node& node, nlohmann::json& out);
    // The active tree under `node`: every node with its name, "rect", and text fields.
    nlohmann::json RectTree(const engine::Node& node);

private:
    engine::TextRenderer measurer_;
};
