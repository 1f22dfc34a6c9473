#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontCache.h"
#include "engine/render/RichText.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Component;
class Text;

// Turns labels into textures, one per Text component, and keeps each until the text changes.
// A label is parsed into styled runs, laid out word by word (wrapped at the rectangle's
// width when the Text wraps), every run rendered with the font engine and composed onto one
// surface. Text without a <color> tag is white, so Graphic::color tints it at draw time and a
// colour tween costs nothing. The texture is rebuilt only when the Text's Version(), the
// rectangle (its width when wrapping, its height for best fit) or the pixel scale changes.
class TextRenderer {
public:
    struct Baked {
        SDL_Texture* texture = nullptr;  // nullptr for an empty label
        int width = 0, height = 0;       // pixels
        int fontPixels = 0;              // the base font size in pixels after best fit
        int lines = 0;
    };
    // Where a laid-out label's lines and runs go, in pixels from its top-left corner.
    struct Segment {
        int run;
        size_t start, length;
        int x, width;
        TTF_Font* font;
    };
    struct Line {
        size_t firstSegment, segmentCount;
        int width, ascent, height;
    };
    struct Layout {
        std::vector<Segment> segments;
        std::vector<Line> lines;
        int width = 0, height = 0, pad = 0;
    };

    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The label of `text` for a rectangle of `rectSize` canvas units drawn at `pixelScale`
    // pixels per canvas unit, rasterised only if something it depends on changed.
    const Baked& Get(SDL_Renderer* renderer, const Text& text, Vec2 rectSize, float pixelScale);

    // The size a label of `text` would have in pixels, laid out exactly as Get rasterises it
    // (wrapping and best fit included) but not drawn. False for an empty label or a missing font.
    struct Extent {
        int width = 0, height = 0;  // pixels
        int fontPixels = 0;         // the base font size in pixels after best fit
        int lines = 0;
    };
    bool MeasureLabel(const Text& text, Vec2 rectSize, float pixelScale, Extent& out);

    // Forgets labels whose Text component is gone.
    void PurgeExpired();
    void Clear();
    size_t CachedCount() const { return entries_.size(); }
    FontCache& Fonts() { return fonts_; }

    // Lays out `runs` at `pixelsPerUnit` (font sizes are canvas units), wrapping at
    // `maxWidth` pixels when it is positive. False when a font is missing.
    bool LayOut(const std::vector<TextRun>& runs, float pixelsPerUnit, int maxWidth, Layout& out);

    // How many labels were rasterised in this process; tests and the bench check that an
    // unchanged label costs nothing per frame.
    static uint64_t RasterCount();

private:
    struct Entry {
        std::weak_ptr<const Component> owner;
        uint64_t version = 0;
        Vec2 rect;
        float scale = 0;
        uint64_t rendererSerial = 0;
        SDL_Renderer* renderer = nullptr;
        Baked baked;
    };
    // Lays `text` out into runs_ and layout_; the font size used (after best fit), 0 if none.
    int LayOutText(const Text& text, Vec2 rectSize, float pixelScale);
    void Rasterise(SDL_Renderer* renderer, const Text& text, Vec2 rectSize, float pixelScale, Baked& out);
    SDL_Surface* Compose(const std::vector<TextRun>& runs, const Layout& layout, float alignX);
    static void Release(Entry& entry);

    FontCache fonts_;
    std::unordered_map<const Text*, Entry> entries_;
    std::vector<TextRun> runs_;
    Layout layout_;
    std::string scratch_;
};

}  // namespace engine
