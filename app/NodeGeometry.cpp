/*
 * Works out where nodes and their texts land on the canvas and writes it as JSON. A local
 * rectangle goes through the node's transform corner by corner and comes back as an upright box;
 * the clip region is the visible screen cut by such boxes up the parent chain. A label is laid out
 * by the shared measurer, placed by its alignment, then sent through the same box and clip steps.
 * The tree function applies all this to a node and its active descendants.
 */
#include "app/NodeGeometry.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using nlohmann::json;

namespace {

// Four corners are needed because rotation can make a different one the extreme on each side: a 4
// by 2 rectangle turned by 90 degrees gives a box 2 wide and 4 high.
engine::Rect BoundsOf(const engine::Node& node, const engine::Rect& local) {
    const engine::Vec2 corners[4] = {node.TransformPoint({local.x, local.y}),
                                     node.TransformPoint({local.x + local.width, local.y}),
                                     node.TransformPoint({local.x, local.y + local.height}),
                                     node.TransformPoint({local.x + local.width, local.y + local.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const engine::Vec2& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Rectangles that do not meet give size 0, not a negative one: x from 0 to 2 against 5 to 8 has x0
// = 5 and x1 = 2, so the width is 0. Cutting an empty result again keeps it empty.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

engine::Rect NodeGeometry::ScreenRect(const engine::Node& node) {
    return BoundsOf(node, node.LocalRect());
}

engine::Rect NodeGeometry::ClipRect(const engine::Node& node) {
    const engine::Vec2 visible = engine::Screen::VisibleSize();
    // The origin is the screen's centre, so a visible width of 1000 runs from -500 to 500.
    engine::Rect clip{-visible.x / 2, -visible.y / 2, visible.x, visible.y};
    // The walk starts at the parent: a mask on the node itself does not count, and a disabled mask
    // cuts nothing.
    for (const engine::Node* n = node.Parent(); n; n = n->Parent())
        if (auto* mask = n->GetComponent<engine::RectMask2D>(); mask && mask->Enabled())
            clip = Intersect(clip, ScreenRect(*n));
    return clip;
}

bool NodeGeometry::Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.width <= outer.x + outer.width + tolerance &&
           inner.y + inner.height <= outer.y + outer.height + tolerance;
}

bool NodeGeometry::MeasureText(const engine::Node& node, TextBox& out) {
    // Reset first, so a false return leaves default values and not those of a label measured
    // earlier.
    out = TextBox{};
    const auto* text = node.GetComponent<engine::Text>();
    if (!text) return false;
    const engine::Rect r = node.LocalRect();
    engine::TextRenderer::Extent extent;
    if (!measurer_.MeasureLabel(*text, {r.width, r.height}, 1.0f, extent)) return false;
    out.width = static_cast<float>(extent.width);
    out.height = static_cast<float>(extent.height);
    out.fontSize = extent.fontPixels;
    out.lines = extent.lines;
    // Placed in the rectangle as the renderer places it.
    const engine::Rect box{r.x + (r.width - out.width) * engine::AnchorFractionX(text->Alignment()),
                           r.y + (r.height - out.height) * engine::AnchorFractionY(text->Alignment()),
                           out.width, out.height};
    out.drawn = BoundsOf(node, box);
    // Compared in the label's own units, so a parent's scale has no influence. The half unit
    // absorbs rounding: 100.4 in a width of 100 fits, 101 overflows.
    out.overflows = out.width > r.width + 0.5f || out.height > r.height + 0.5f;
    // Both rectangles are in canvas units here. A label can overflow its own rectangle and still
    // not be clipped.
    out.clipped = !Inside(out.drawn, ClipRect(node));
    return true;
}

json NodeGeometry::RectJson(const engine::Rect& r) {
    const engine::Vec2 c = r.Center();
    return {{"x", c.x}, {"y", c.y}, {"w", r.width}, {"h", r.height}};
}

void NodeGeometry::AddTextFields(const engine::Node& node, json& out) {
    TextBox box;
    if (!MeasureText(node, box)) return;
    out["textWidth"] = box.width;
    out["textHeight"] = box.height;
    out["textRect"] = RectJson(box.drawn);
    out["fontSize"] = box.fontSize;
    out["lines"] = box.lines;
    out["overflows"] = box.overflows;
    out["clipped"] = box.clipped;
}

json NodeGeometry::RectTree(const engine::Node& node) {
    json j = {{"name", node.Name()}, {"rect", RectJson(ScreenRect(node))}};
    if (auto* t = node.GetComponent<engine::Text>()) {
        j["text"] = t->GetText();
        AddTextFields(node, j);
    }
    json children = json::array();
    // A child's own flag is enough, because skipping it skips its whole subtree. The starting node
    // is not checked and is always listed.
    for (auto& c : node.Children())
        if (c->ActiveSelf() && !c->IsDestroyed()) children.push_back(RectTree(*c));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}
