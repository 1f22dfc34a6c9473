// Frame rate of the engine renderer on a typical screen (a full-screen background, 60
// sprites, a third of them rotated, and 30 labels) at 720 x 1280 headless, against bare SDL
// calls copying the very same textures to the same rectangles. Each frame is drawn,
// presented and then one pixel is read back, so the time counts finished frames on an
// accelerated renderer too. The label rasterisation count shows texts are not rebuilt per
// frame, and the heap allocation count that drawing a frame allocates nothing.
//
//   render_bench [frames]     (default 600)

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kSprites = 60;
constexpr int kTexts = 30;
// Frames drawn before the clock starts, so one-time costs such as texture creation stay out of the
// average.
constexpr int kWarmup = 30;

// Opaque gradient whose red and blue grow downwards and green to the right. With integer division
// at 720 x 1280, red runs from 30 to 69 (40 * 1279 / 1280 gives 39), green from 40 to 99 and blue
// from 90 to 189.
std::shared_ptr<Texture> Gradient(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the surface's pitch, which may be larger than w * 4.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(30 + 40 * y / h), p[1] = static_cast<uint8_t>(40 + 60 * x / w);
            p[2] = static_cast<uint8_t>(90 + 100 * y / h), p[3] = 255;
        }
    }
    return std::make_shared<Texture>("background", s);
}

// A disc with a soft rim on a transparent ground. Green is 150 + y and has to fit a byte, so d can
// be at most 106 before the lower rows wrap round.
std::shared_ptr<Texture> Ball(int d) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // The half pixel measures from the pixel's centre. The distance left to the rim,
            // clamped to 0..1, becomes the alpha: with d = 80, a pixel 39.5 from the middle gets
            // edge 0.5 and alpha 127, and one beyond 40 gets 0.
            float dx = x + 0.5f - d / 2.0f, dy = y + 0.5f - d / 2.0f;
            float edge = std::clamp(d / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            p[0] = 240, p[1] = static_cast<uint8_t>(150 + y), p[2] = 80,
            p[3] = static_cast<uint8_t>(edge * 255);
        }
    }
    return std::make_shared<Texture>("ball", s);
}

// What BareFrame needs to repeat the engine's picture. The node and text pointers are borrowed
// from the runtime's tree and end with DestroyScene.
struct Scene {
    std::shared_ptr<Sprite> background, ball;
    std::vector<Node*> sprites;
    std::vector<Text*> texts;
};

Scene Build() {
    Scene scene;
    scene.background = Sprite::FromTexture(Gradient(720, 1280), "background");
    scene.ball = Sprite::FromTexture(Ball(80), "ball");
    Node* root = Runtime::Instance().Root();
    Node* bg = root->AddChild("Background");
    bg->SetSize({720, 1280});
    bg->AddComponent<Image>()->SetSprite(scene.background);
    for (int i = 0; i < kSprites; ++i) {
        Node* n = root->AddChild("Ball");
        // Six columns by ten rows, from (-300, 560) for the first ball to (300, -250) for the
        // last.
        n->SetLocalPosition({-300.0f + (i % 6) * 120.0f, 560.0f - (i / 6) * 90.0f});
        n->SetSize({80, 80});
        // The angle differs from ball to ball. The first one gets 0 degrees, so BareFrame draws it
        // with the plain copy.
        if (i % 3 == 0) n->SetLocalRotation(static_cast<float>(i * 7));
        n->AddComponent<Image>()->SetSprite(scene.ball);
        scene.sprites.push_back(n);
    }
    for (int i = 0; i < kTexts; ++i) {
        Node* n = root->AddChild("Label");
        // Two columns by fifteen rows, y going from 600 down to -520, so the labels overlap the
        // balls and blending is part of the work.
        n->SetLocalPosition({-180.0f + (i % 2) * 360.0f, 600.0f - (i / 2) * 80.0f});
        n->SetSize({340, 60});
        auto* t = n->AddComponent<Text>();
        t->SetText("Word " + std::to_string(i + 1) + ": " + std::to_string(100 + i * 7) + " pts");
        t->SetFontSize(28);
        t->color = {1, 1, 0.8f, 1};
        scene.texts.push_back(t);
    }
    return scene;
}

// One pixel read back makes the renderer finish the frame before the clock stops.
void Finish(SDL_Renderer* r) {
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    // The 4 is the pitch in bytes of a one-pixel row; the value read is dropped.
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// Mean milliseconds of one draw, present and read-back. Both paths go through here, so present and
// read-back weigh the same on each; `frames` must be at least 1, which main ensures.
template <class Frame>
double MillisPerFrame(SDL_Renderer* r, int frames, Frame frame) {
    for (int i = 0; i < kWarmup; ++i) frame(), SDL_RenderPresent(r), Finish(r);
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) frame(), SDL_RenderPresent(r), Finish(r);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// Turns a node's centre and a size in canvas units into a pixel rectangle, with y already flipped
// by the screen's conversion. The node's rotation is left to the caller.
SDL_FRect PixelRect(const Node& n, float w, float h) {
    Vec2 c = Screen::CanvasToPixel(n.WorldPosition().XY());
    float s = Screen::Viewport().width / Screen::VisibleSize().x;
    return {c.x - w * s / 2, c.y - h * s / 2, w * s, h * s};
}

// The same picture with nothing but SDL copies of the same textures.
void BareFrame(SDL_Renderer* r, const Scene& scene, const std::vector<SDL_Texture*>& labels,
               const std::vector<SDL_FRect>& labelRects) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Texture* bg = scene.background->texture->ForRenderer(r);
    SDL_FRect full{0, 0, 720, 1280};
    SDL_RenderCopyF(r, bg, nullptr, &full);
    SDL_Texture* ball = scene.ball->texture->ForRenderer(r);
    for (Node* n : scene.sprites) {
        SDL_FRect dst = PixelRect(*n, 80, 80);
        // SDL turns clockwise for positive angles, so the node's angle is negated. The null centre
        // makes it turn about the middle of dst.
        if (n->LocalRotation() != 0)
            SDL_RenderCopyExF(r, ball, nullptr, &dst, -n->LocalRotation(), nullptr, SDL_FLIP_NONE);
        else
            SDL_RenderCopyF(r, ball, nullptr, &dst);
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        // The labels' colour {1, 1, 0.8} as bytes: 0.8 * 255 = 204.
        SDL_SetTextureColorMod(labels[i], 255, 255, 204);
        SDL_RenderCopyF(r, labels[i], nullptr, &labelRects[i]);
    }
}

struct Row {
    std::string renderer;
    double engineMs = 0, bareMs = 0;
    uint64_t rasterDuringTiming = 0;
    int geometryCalls = 0;
    double allocationsPerFrame = 0;
};

// Builds the scene in a window of the given kind and times the engine first, then the bare copies,
// on the same SDL renderer. Returns false, with nothing timed, if that kind is not to be had.
bool Measure(Window::RendererKind kind, int frames, Row& row) {
    Window::Options options = Window::Options::Headless();
    options.renderer = kind;
    auto window = Window::Open(options);
    if (!window) return false;
    // A request for acceleration can end in a software renderer; its figures must not be reported
    // as accelerated.
    if (kind == Window::RendererKind::Accelerated && !window->IsAccelerated()) return false;
    row.renderer = window->RendererName() + (window->IsAccelerated() ? " (accelerated)" : " (software)");
    Scene scene = Build();
    SDL_Renderer* r = window->SdlRenderer();
    {
        Renderer engineRenderer(r);
        engineRenderer.Draw();  // labels are rasterised here, once
        // Read after the first draw, so the difference covers the warm-up and the timed frames and
        // is 0 when every label is reused.
        uint64_t before = TextRenderer::RasterCount();
        row.engineMs = MillisPerFrame(r, frames, [&] { engineRenderer.Draw(); });
        row.rasterDuringTiming = TextRenderer::RasterCount() - before;
        row.geometryCalls = engineRenderer.LastFrame().geometryCalls;
        // A separate pass over Draw alone, so allocations made by presenting or reading back are
        // not counted.
        const long allocations = AllocationsDuring([&] {
            for (int i = 0; i < frames; ++i) engineRenderer.Draw();
        });
        row.allocationsPerFrame = static_cast<double>(allocations) / frames;

        std::vector<SDL_Texture*> labels;
        std::vector<SDL_FRect> rects;
        float scale = engineRenderer.PixelScale();
        for (Text* t : scene.texts) {
            Node& n = *t->GetNode();
            const auto& baked = engineRenderer.Texts().Get(r, *t, n.Size(), scale);
            // The baked size is in pixels and PixelRect expects canvas units, hence the division:
            // 300 pixels at scale 1.5 go in as 200.
            labels.push_back(baked.texture);
            rects.push_back(PixelRect(n, baked.width / scale, baked.height / scale));
        }
        // Runs while engineRenderer still lives, since the label textures came from its text
        // store.
        row.bareMs = MillisPerFrame(r, frames, [&] { BareFrame(r, scene, labels, rects); });
    }
    // Empties the root for the next renderer, which would otherwise draw this scene's nodes
    // together with its own.
    Runtime::Instance().DestroyScene();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1 frame, which keeps the divisions by
    // `frames` valid.
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    Log::SetEcho(false);
    engine::EngineContext context(engine::EngineContext::Storage::InMemory);
    std::printf(
        "render: 720x1280 headless, 1 background + %d sprites (%d rotated) + %d labels, %d frames per row\n",
        kSprites, kSprites / 3, kTexts, frames);
    std::printf("%-28s %-10s %10s %10s\n", "renderer", "path", "ms/frame", "fps");
    bool anyAccelerated = false;
    for (auto kind : {Window::RendererKind::Software, Window::RendererKind::Accelerated}) {
        Row row;
        if (!Measure(kind, frames, row)) {
            if (kind == Window::RendererKind::Accelerated)
                std::printf("%-28s no accelerated renderer under the offscreen driver here\n", "accelerated");
            // A kind that cannot be measured is skipped without failing the run.
            continue;
        }
        anyAccelerated |= kind == Window::RendererKind::Accelerated;
        std::printf("%-28s %-10s %10.3f %10.1f\n", row.renderer.c_str(), "engine", row.engineMs,
                    1000 / row.engineMs);
        std::printf("%-28s %-10s %10.3f %10.1f\n", row.renderer.c_str(), "bare SDL", row.bareMs,
                    1000 / row.bareMs);
        // Above 1 the engine is slower than bare SDL: 1.5 means half as much time again.
        std::printf("%-28s %-10s %10.2f\n", row.renderer.c_str(), "ratio", row.engineMs / row.bareMs);
        std::printf("%-28s %-10s %10d geometry calls per frame, %llu labels rasterised while timed\n",
                    row.renderer.c_str(), "engine", row.geometryCalls,
                    static_cast<unsigned long long>(row.rasterDuringTiming));
        // Machine-readable figures for scripts/bench: "BENCH name value unit".
        const char* path = kind == Window::RendererKind::Software ? "software" : "accelerated";
        // Keyed by the fixed path word, not the renderer's reported name, so the figure names stay
        // the same across machines.
        std::printf("BENCH render.%s.engine_frame %.3f ms\n", path, row.engineMs);
        std::printf("BENCH render.%s.bare_sdl_frame %.3f ms\n", path, row.bareMs);
        std::printf("BENCH render.%s.ratio_engine_bare %.3f ratio\n", path, row.engineMs / row.bareMs);
        std::printf("BENCH render.%s.labels_rasterised_while_timed %llu count\n", path,
                    static_cast<unsigned long long>(row.rasterDuringTiming));
        std::printf("%-28s %-10s %10.2f heap allocations per frame\n", row.renderer.c_str(), "engine",
                    row.allocationsPerFrame);
        std::printf("BENCH render.%s.allocs_per_frame %.2f count\n", path, row.allocationsPerFrame);
    }
    // The counter runs on across both kinds: 30 labels rasterised once for each of two renderers
    // make 60.
    std::printf("labels rasterised in the whole run: %llu (%d labels, %s)\n",
                static_cast<unsigned long long>(TextRenderer::RasterCount()), kTexts,
                anyAccelerated ? "once per renderer" : "once");
    return 0;
}
