/*
 * Maps between window pixels and canvas units through one letterboxed viewport. The visible area
 * is scaled evenly by the tighter axis and centred, and both conversions take their scale from
 * that viewport, so each undoes the other.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

void Screen::SetVisibleSize(Vec2 size) {
    Current().visible_ = size;
    // Scene roots stretch over the visible area.
    Runtime::Instance().Root()->SetSizeDelta(size);
}

Rect Screen::Viewport() {
    return ViewportFor(Current().window_);
}

Rect Screen::ViewportFor(Vec2 pixels) {
    const Vec2 visible = Current().visible_;
    // Without a usable target size the visible area stands in, at scale 1. For 720 x 1280 visible,
    // a 1000 x 1280 target gets scale 1 and bars of 140.
    Vec2 w = pixels.x > 0 && pixels.y > 0 ? pixels : visible;
    float scale = std::min(w.x / visible.x, w.y / visible.y);
    float vw = visible.x * scale, vh = visible.y * scale;
    return {(w.x - vw) / 2, (w.y - vh) / 2, vw, vh};
}

Vec2 Screen::PixelToCanvas(Vec2 pixel) {
    Rect v = Viewport();
    const Vec2 visible = Current().visible_;
    float scale = v.width / visible.x;
    return {(pixel.x - v.x) / scale - visible.x / 2, visible.y / 2 - (pixel.y - v.y) / scale};
}

Vec2 Screen::CanvasToPixel(Vec2 canvas) {
    Rect v = Viewport();
    const Vec2 visible = Current().visible_;
    float scale = v.width / visible.x;
    return {v.x + (canvas.x + visible.x / 2) * scale, v.y + (visible.y / 2 - canvas.y) * scale};
}

}  // namespace engine
