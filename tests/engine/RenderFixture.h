/*
 * Draws the engine's scene into a headless window and reads the pixels back, so that tests can
 * check colours at canvas points. A test builds nodes with AddNode and AddImage, calls Render,
 * then asks At, PixelAt or LitBounds, which all look at the copy taken by the last Render. A
 * change to the scene therefore shows only after another Render.
 */
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "tests/support/engine/EngineTest.h"

// A default Px is all zero, which is also what PixelAt returns outside the frame.
struct Px {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "rgba(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// Alpha is not compared. The tolerance is inclusive and applies to each channel: with 3, a value
// of 252 matches 255 and 251 does not.
inline bool Near(const Px& p, int r, int g, int b, int tolerance = 3) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// A headless 720 x 1280 window (one pixel per canvas unit) with the engine renderer on it.
class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        window_ = engine::Window::Open(engine::Window::Options::Headless());
        // Leaves SetUp at once when no window opened, as the next line dereferences it.
        ASSERT_NE(window_, nullptr);
        renderer_ = std::make_unique<engine::Renderer>(window_->SdlRenderer());
    }
    void TearDown() override {
        // The renderer was built on the window's SDL renderer, so it has to go first.
        renderer_.reset();
        window_.reset();
        EngineTest::TearDown();
    }

    // An empty scene again, on the same window.
    void ResetScene() {
        RestartProcess();
        engine::Screen::SetWindowPixels(window_->PixelSize());
    }

    static engine::Node* Root() { return engine::Runtime::Instance().Root(); }

    static engine::Node* AddNode(const char* name, engine::Vec2 position, engine::Vec2 size,
                                 engine::Node* parent = nullptr) {
        // A null parent means the scene root.
        engine::Node* n = (parent ? parent : Root())->AddChild(name);
        n->SetLocalPosition(position);
        n->SetSize(size);
        return n;
    }

    static engine::Image* AddImage(const char* name, engine::Vec2 position, engine::Vec2 size,
                                   engine::Color color, engine::Node* parent = nullptr) {
        auto* image = AddNode(name, position, size, parent)->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    // A texture of `w` x `h` pixels coloured by `paint(x, y)` (origin top-left), RGBA bytes.
    template <class Paint>
    static std::shared_ptr<engine::Texture> MakeTexture(int w, int h, Paint paint) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Px p = paint(x, y);
                // Rows are stepped by pitch, which may be larger than w * 4. The RGBA32 format
                // fixes the byte order as r, g, b, a on any machine.
                auto* d = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                d[0] = static_cast<uint8_t>(p.r), d[1] = static_cast<uint8_t>(p.g);
                d[2] = static_cast<uint8_t>(p.b), d[3] = static_cast<uint8_t>(p.a);
            }
        }
        return std::make_shared<engine::Texture>("test", s);
    }

    // Draws one frame and reads it back.
    void Render() {
        renderer_->Draw();
        ASSERT_TRUE(window_->ReadPixels(pixels_, width_, height_));
    }

    Px PixelAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
        // Four bytes per pixel with no padding between rows: pixel (2, 1) of a 720-wide frame
        // starts at (720 + 2) * 4 = 2888.
        const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel under a canvas point.
    Px At(engine::Vec2 canvas) const {
        engine::Vec2 p = engine::Screen::CanvasToPixel(canvas);
        // A plain cast rounds towards zero, so -0.4 would read column 0; floor makes it -1, which
        // PixelAt treats as outside.
        return PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
    Px At(float x, float y) const { return At(engine::Vec2{x, y}); }

    // Bounds (in pixels) of every pixel brighter than black; false when there is none.
    bool LitBounds(SDL_Rect& out) const {
        int minX = width_, minY = height_, maxX = -1, maxY = -1;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Px p = PixelAt(x, y);
                // Channel sums under 60 count as black: (20, 20, 19) is skipped, (20, 20, 20) is
                // lit.
                if (p.r + p.g + p.b < 60) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        // maxX keeps its -1 only when no pixel was lit; out is then left untouched.
        if (maxX < 0) return false;
        // Both ends are included, hence the + 1: columns 10 to 19 are 10 wide.
        out = {minX, minY, maxX - minX + 1, maxY - minY + 1};
        return true;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};
