#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

void Screen::SetVisibleSize(Vec2 size) {
    s_visible = size;
    // Scene roots stretch over the visible area.
    Runtime::Instance().Root()->SetSizeDelta(size);
}

Rect Screen::Viewport() {
    return ViewportFor(s_window);
}

Rect Screen::ViewportFor(Vec2 pixels) {
    Vec2 w = pixels.x > 0 && pixels.y > 0 ? pixels : s_visible;
    float scale = std::min(w.x / s_visible.x, w.y / s_visible.y);
    float vw = s_visible.x * scale, vh = s_visible.y * scale;
    return {(w.x - vw) / 2, (w.y - vh) / 2, vw, vh};
}

Vec2 Screen::PixelToCanvas(Vec2 pixel) {
    Rect v = Viewport();
    float scale = v.width / s_visible.x;
    return {(pixel.x - v.x) / scale - s_visible.x / 2, s_visible.y / 2 - (pixel.y - v.y) / scale};
}

Vec2 Screen::CanvasToPixel(Vec2 canvas) {
    Rect v = Viewport();
    float scale = v.width / s_visible.x;
    return {v.x + (canvas.x + s_visible.x / 2) * scale, v.y + (s_visible.y / 2 - canvas.y) * scale};
}

void Screen::ResetForTests() {
    s_window = {0, 0};
    SetVisibleSize(kReferenceSize);
}

}  // namespace engine
