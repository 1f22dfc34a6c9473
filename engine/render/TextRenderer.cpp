/*
 * Turns labels into textures through a cache keyed by the Text's address. Get compares the cached
 * entry with the label's current version, rectangle, scale and renderer, and on a mismatch calls
 * Rasterise. There LayOutText fills the shared runs_ and layout_, trying several sizes for best
 * fit, and Compose draws that layout onto the surface the texture is made from. MeasureLabel takes
 * the same layout path without drawing. A layout is good only until the next label is laid out,
 * since these members are reused.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RendererRegistry.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

uint64_t g_rasterCount = 0;

// Largest texture side a label may take; SDL renderers commonly cap textures there.
constexpr int kMaxSide = 8192;

enum class CharKind { Word, Space, Newline, Skip };

// Works on single bytes. Those of a multi-byte UTF-8 character are all 0x80 or above, so they
// count as Word and no character is split between pieces.
CharKind KindOf(char c) {
    if (c == '\n') return CharKind::Newline;
    if (c == ' ' || c == '\t') return CharKind::Space;
    if (c == '\r') return CharKind::Skip;
    return CharKind::Word;
}

// SDL_ttf needs a terminated string, which a view into a run is not, hence the copy. Tabs are
// measured as single spaces, and a failed measurement counts as zero width.
int Measure(TTF_Font* font, std::string& scratch, std::string_view text) {
    scratch.assign(text);
    for (char& c : scratch)
        if (c == '\t') c = ' ';
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Straight-alpha "over" of an RGBA32 glyph surface onto the RGBA32 label surface.
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    for (int y = 0; y < src->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* s = static_cast<const uint8_t*>(src->pixels) + y * src->pitch;
        auto* d = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int x = 0; x < src->w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            const uint8_t* sp = s + x * 4;
            uint8_t* dp = d + dx * 4;
            // Besides saving work, this keeps oa above zero: a transparent source over an empty
            // destination would divide by zero below.
            if (sp[3] == 0) continue;
            float sa = sp[3] / 255.0f, da = dp[3] / 255.0f;
            // A half-covered glyph pixel on the empty canvas has sa 0.5 and da 0, so oa is 0.5 and
            // the division returns the glyph's own colour undimmed. Over an opaque pixel oa is 1
            // and the colours mix half and half.
            float oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k)
                dp[k] = static_cast<uint8_t>(std::lround((sp[k] * sa + dp[k] * da * (1 - sa)) / oa));
            dp[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
}

}  // namespace

uint64_t TextRenderer::RasterCount() {
    return g_rasterCount;
}

TextRenderer::~TextRenderer() {
    Clear();
}

void TextRenderer::Release(Entry& entry) {
    // SDL already freed the texture if its renderer is gone.
    if (entry.baked.texture && RendererRegistry::IsLive(entry.renderer, entry.rendererSerial))
        SDL_DestroyTexture(entry.baked.texture);
    entry.baked = Baked{};
}

void TextRenderer::Clear() {
    for (auto& [text, entry] : entries_) Release(entry);
    entries_.clear();
}

void TextRenderer::PurgeExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// The returned reference points into the map: it lasts until Clear or PurgeExpired removes the
// entry, and a later Get for the same label may replace what it holds.
const TextRenderer::Baked& TextRenderer::Get(SDL_Renderer* renderer, const Text& text, Vec2 rectSize,
                                             float pixelScale) {
    // Only what the layout depends on is part of the key: a label that neither wraps nor fits
    // keeps its texture while its rectangle is resized or tweened.
    Vec2 key{text.Wrap() ? rectSize.x : 0, text.BestFit() ? rectSize.y : 0};
    if (text.BestFit() && !text.Wrap()) key.x = rectSize.x;
    uint64_t serial = RendererRegistry::Register(renderer);
    // A first request creates an empty entry here; its owner counts as expired, so it takes the
    // branch for new labels.
    Entry& entry = entries_[&text];
    if (entry.owner.expired() || entry.owner.lock().get() != &text) {
        // A new label, or a new one at the address of one that is gone.
        Release(entry);
        entry = Entry{};
        entry.owner = text.weak_from_this();
    } else if (entry.version == text.Version() && entry.rect == key && entry.scale == pixelScale &&
               entry.renderer == renderer && entry.rendererSerial == serial) {
        return entry.baked;
    }
    // The key is stored before drawing, so a label that yields no texture is remembered too and is
    // not attempted again until something in the key changes.
    Release(entry);
    entry.version = text.Version();
    entry.rect = key;
    entry.scale = pixelScale;
    entry.renderer = renderer;
    entry.rendererSerial = serial;
    Rasterise(renderer, text, rectSize, pixelScale, entry.baked);
    return entry.baked;
}

// Pieces of a word are collected and placed only when a space, a newline or the end of the text
// completes it, because wrapping needs its full width. Segments hold offsets into `runs`, so the
// runs must stay unchanged while the layout is used.
bool TextRenderer::LayOut(const std::vector<TextRun>& runs, float pixelsPerUnit, int maxWidth, Layout& out) {
    out.segments.clear();
    out.lines.clear();
    out.width = out.height = out.pad = 0;

    struct Piece {
        int run;
        size_t start, length;
        int width;
        TTF_Font* font;
    };
    // A word may span runs ("he<b>ll</b>o"); its pieces are placed together.
    std::vector<Piece> word;
    Line line{0, 0, 0, 0, 0};
    int x = 0, pendingSpace = 0;
    bool lineHasWord = false;
    TTF_Font* currentFont = nullptr;

    auto fontOf = [&](const TextStyle& s) {
        int px = std::max(1, static_cast<int>(std::lround(s.size * pixelsPerUnit)));
        // A quarter of the pixel size, rounded up: 30 pixels give 8. The largest italic run
        // decides for the whole label.
        if (s.italic) out.pad = std::max(out.pad, (px + 3) / 4);  // room for the slant's overhang
        return fonts_.Get(px, s.bold, s.italic);
    };
    auto finishLine = [&]() {
        line.segmentCount = out.segments.size() - line.firstSegment;
        // pendingSpace is left out, so trailing spaces neither widen the line nor shift its
        // alignment.
        line.width = lineHasWord ? x : 0;
        if (line.segmentCount == 0 && currentFont) {
            line.ascent = TTF_FontAscent(currentFont);
            line.height = TTF_FontLineSkip(currentFont);
        }
        out.width = std::max(out.width, line.width);
        out.height += line.height;
        out.lines.push_back(line);
        line = Line{out.segments.size(), 0, 0, 0, 0};
        x = 0;
        pendingSpace = 0;
        lineHasWord = false;
    };
    auto flushWord = [&]() {
        if (word.empty()) return;
        int w = 0;
        for (auto& p : word) w += p.width;
        // With maxWidth 100 and x 80, a 5-pixel space and a 20-pixel word would reach 105, so the
        // line breaks and finishLine drops that space. The first word on a line is placed even if
        // it is too wide.
        if (maxWidth > 0 && lineHasWord && x + pendingSpace + w > maxWidth) finishLine();
        x += pendingSpace;
        pendingSpace = 0;
        for (auto& p : word) {
            out.segments.push_back({p.run, p.start, p.length, x, p.width, p.font});
            x += p.width;
            line.ascent = std::max(line.ascent, TTF_FontAscent(p.font));
            line.height = std::max(line.height, TTF_FontLineSkip(p.font));
        }
        lineHasWord = true;
        word.clear();
    };

    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const std::string& text = runs[r].text;
        TTF_Font* font = fontOf(runs[r].style);
        if (!font) return false;
        currentFont = font;
        size_t i = 0;
        while (i < text.size()) {
            CharKind kind = KindOf(text[i]);
            size_t j = i + 1;
            while (j < text.size() && KindOf(text[j]) == kind && kind != CharKind::Newline) ++j;
            std::string_view piece(text.data() + i, j - i);
            switch (kind) {
                case CharKind::Word:
                    // The end of a run does not flush the word, so the next run can continue it.
                    word.push_back({r, i, j - i, Measure(font, scratch_, piece), font});
                    break;
                case CharKind::Space:
                    flushWord();
                    pendingSpace += Measure(font, scratch_, piece);
                    break;
                case CharKind::Newline:
                    flushWord();
                    finishLine();
                    break;
                case CharKind::Skip:
                    break;
            }
            i = j;
        }
    }
    flushWord();
    // Text that ends in a newline gets one more, blank line, so a word and a newline make two.
    // Spaces alone make none.
    if (lineHasWord || !out.lines.empty()) finishLine();
    return true;
}

// The caller frees the returned surface. Null means nothing to draw, a side over the limit, or a
// failed allocation.
SDL_Surface* TextRenderer::Compose(const std::vector<TextRun>& runs, const Layout& layout, float alignX) {
    int w = layout.width + layout.pad, h = layout.height;
    if (w <= 0 || h <= 0) return nullptr;
    if (w > kMaxSide || h > kMaxSide) {
        Log::Warning("label of " + std::to_string(w) + "x" + std::to_string(h) +
                     " pixels is too large to draw");
        return nullptr;
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    // Transparent white, so filtering at glyph edges blends towards the glyph, not black.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int top = 0;
    for (auto& line : layout.lines) {
        // Lines are aligned within the text width without the italic padding, which stays on the
        // right. A 120-pixel line in a 200-pixel layout at alignX 0.5 starts at 40.
        int ox = static_cast<int>(std::lround((layout.width - line.width) * alignX));
        for (size_t k = 0; k < line.segmentCount; ++k) {
            const Segment& seg = layout.segments[line.firstSegment + k];
            const TextStyle& style = runs[seg.run].style;
            SDL_Color color = style.hasColor ? SDL_Color{style.r, style.g, style.b, style.a}
                                             : SDL_Color{255, 255, 255, 255};
            scratch_.assign(runs[seg.run].text, seg.start, seg.length);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(seg.font, scratch_.c_str(), color);
            if (!glyphs) continue;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
            if (!rgba) continue;
            // Puts mixed sizes on one baseline: on a line with ascent 30, a segment with ascent 20
            // starts 10 pixels lower.
            CompositeOver(canvas, rgba, ox + seg.x, top + line.ascent - TTF_FontAscent(seg.font));
            SDL_FreeSurface(rgba);
        }
        top += line.height;
    }
    return canvas;
}

int TextRenderer::LayOutText(const Text& text, Vec2 rectSize, float pixelScale) {
    if (text.GetText().empty() || text.FontSize() <= 0 || pixelScale <= 0) return 0;
    TextStyle base;
    base.size = text.FontSize();
    base.bold = text.Bold();
    if (text.RichText()) {
        RichText::Parse(text.GetText(), base, runs_);
    } else {
        runs_.clear();
        runs_.push_back({text.GetText(), base});
    }
    // At least 1, because LayOut reads 0 as no wrapping.
    int maxWidth = text.Wrap() ? std::max(1, static_cast<int>(std::floor(rectSize.x * pixelScale))) : 0;
    int baseSize = text.FontSize();
    int size = baseSize;
    // Scales all runs together, so tagged sizes keep their ratio to the base: base 32 tried at 16
    // with pixelScale 2 gives 1 pixel per unit, and a size=64 run becomes 64 pixels.
    auto layAt = [&](int s) { return LayOut(runs_, pixelScale * s / baseSize, maxWidth, layout_); };
    if (text.BestFit()) {
        // The largest size from the set one down to half of it at which the label fits.
        int limitW = static_cast<int>(std::floor(rectSize.x * pixelScale + 0.5f));
        int limitH = static_cast<int>(std::floor(rectSize.y * pixelScale + 0.5f));
        // A wrapping label fits only if no single word is wider than the rectangle either.
        auto fits = [&](int s) { return layAt(s) && layout_.height <= limitH && layout_.width <= limitW; };
        int lo = (baseSize + 1) / 2, hi = baseSize;
        if (!fits(hi)) {
            // A binary search, which relies on smaller sizes fitting whenever a larger one does.
            // For base 32 the first try is 24. The midpoint rounds up so that lo advances: between
            // 16 and 17 it tries 17. The lower bound is not tested by the search and is used even
            // if the label overflows there.
            size = lo;
            while (lo < hi) {
                int mid = (lo + hi + 1) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            size = lo;
        }
    }
    // Laid out once more, since layout_ may hold the last size tried rather than the chosen one.
    return layAt(size) ? size : 0;
}

bool TextRenderer::MeasureLabel(const Text& text, Vec2 rectSize, float pixelScale, Extent& out) {
    out = Extent{};
    int size = LayOutText(text, rectSize, pixelScale);
    if (size <= 0) return false;
    out.width = layout_.width + layout_.pad;
    out.height = layout_.height;
    out.fontPixels = std::max(1, static_cast<int>(std::lround(size * pixelScale)));
    out.lines = static_cast<int>(layout_.lines.size());
    return true;
}

void TextRenderer::Rasterise(SDL_Renderer* renderer, const Text& text, Vec2 rectSize, float pixelScale,
                             Baked& out) {
    out = Baked{};
    int size = LayOutText(text, rectSize, pixelScale);
    if (size <= 0) return;
    SDL_Surface* surface = Compose(runs_, layout_, AnchorFractionX(text.Alignment()));
    if (!surface) return;
    ++g_rasterCount;
    out.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (out.texture) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        out.width = surface->w;
        out.height = surface->h;
    } else {
        Log::Error(std::string("cannot make a label texture: ") + SDL_GetError());
    }
    out.fontPixels = std::max(1, static_cast<int>(std::lround(size * pixelScale)));
    out.lines = static_cast<int>(layout_.lines.size());
    SDL_FreeSurface(surface);
}

}  // namespace engine
