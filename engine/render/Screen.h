#pragma once

#include "engine/core/Context.h"
#include "engine/core/Math.h"

namespace engine {

// The mapping between the canvas (reference 720 x 1280, origin at the centre, y up) and the
// window's pixels. The window is letterboxed to the canvas aspect, so the visible area in
// canvas units is normally the reference size; tests may set another visible size to see how
// screens adapt to a wider or taller display. One per context.
class Screen {
public:
    static constexpr Vec2 kReferenceSize{720, 1280};

    static Vec2 VisibleSize() { return Current().visible_; }
    static void SetVisibleSize(Vec2 size);

    // Window size in pixels (0 x 0 when there is no window).
    static Vec2 WindowPixels() { return Current().window_; }
    static void SetWindowPixels(Vec2 pixels) { Current().window_ = pixels; }

    // The letterboxed viewport in window pixels (x, y of the top-left corner, width, height).
    static Rect Viewport();
    // The same for a target of `pixels` (the renderer's output), whatever the window is.
    static Rect ViewportFor(Vec2 pixels);
    // Window pixel (origin top-left, y down) to canvas units and back.
    static Vec2 PixelToCanvas(Vec2 pixel);
    static Vec2 CanvasToPixel(Vec2 canvas);

private:
    static Screen& Current() { return Context::Current().Get<Screen>(); }

    Vec2 visible_ = kReferenceSize;
    Vec2 window_{0, 0};
};

}  // namespace engine
