/*
 * Turns the node tree into SDL geometry once per frame. Draw computes the canvas-to-pixel matrix
 * and the viewport clip, then DrawNode walks the tree, carrying matrix, alpha and clip down by
 * value, and hands graphics to the method for their kind. Those methods append pixel-space
 * vertices and indices to two shared buffers, may let a colour modifier rewrite them, and end in
 * Flush, which submits the buffers and empties them. The buffers must therefore be empty whenever
 * a new graphic starts. The text and picture caches are fed while drawing and trimmed at the end
 * of the frame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshColorModifier.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kEps = 1e-5f;
// Labels whose component is gone are forgotten this often (in frames).
constexpr uint64_t kPurgeInterval = 120;

// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The inherited alpha scales the alpha channel alone, because blending expects straight rather
// than premultiplied colour.
SDL_Color Tint(const Color& c, float alpha) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
}

float DegToRad(float d) {
    return d * kPi / 180.0f;
}

// Where the ray from `c` at `degrees` leaves the unit square (c lies inside or on its edge).
Vec2 ExitOfUnitSquare(Vec2 c, float degrees) {
    // The ray's distance to each side it heads for is computed, and the nearest one wins. From
    // (0.5, 0.5) at 0 degrees only the right side counts, t is 0.5 and the result is (1, 0.5).
    // Components within kEps of zero are ignored, so a nearly parallel side causes no division by
    // almost nothing.
    float dx = std::cos(DegToRad(degrees)), dy = std::sin(DegToRad(degrees));
    float t = 1e9f;
    if (dx > kEps) t = std::min(t, (1 - c.x) / dx);
    if (dx < -kEps) t = std::min(t, -c.x / dx);
    if (dy > kEps) t = std::min(t, (1 - c.y) / dy);
    if (dy < -kEps) t = std::min(t, -c.y / dy);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : target_(target) {
    // Registering here gives the target a serial that texture caches can check; a target that is
    // already registered keeps the one it has.
    RendererRegistry::Register(target_);
    vertices_.reserve(256);
    indices_.reserve(512);
}

Renderer::~Renderer() {
    // The hook's lambda captures this, so it has to be removed before the object goes away.
    Detach();
    texts_.Clear();
}

void Renderer::AttachToRuntime(int order) {
    // A non-zero hookId_ means already attached, so a second call does nothing, even with a
    // different order; call Detach first to change it.
    if (hookId_) return;
    hookId_ = Runtime::Instance().AddHook(
        Runtime::Phase::LateFrame,
        [this] {
            Draw();
            Present();
        },
        order);
}

void Renderer::Detach() {
    if (hookId_) Runtime::Instance().RemoveHook(hookId_);
    // Zeroing the id makes repeated calls harmless and lets AttachToRuntime work again.
    hookId_ = 0;
}

void Renderer::Present() {
    SDL_RenderPresent(target_);
}

void Renderer::ApplyClip(const SDL_Rect& clip) {
    // Skips the SDL call when the clip is unchanged. This holds only while appliedClip_ matches
    // SDL's real state, so code that sets the clip directly must also reset the cached value
    // before the next use, as Draw does.
    if (SDL_RectEquals(&clip, &appliedClip_)) return;
    appliedClip_ = clip;
    SDL_RenderSetClipRect(target_, &clip);
}

void Renderer::Draw() {
    stats_ = {};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(target_, &ow, &oh);
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    // With no output area there is nothing to scale to. Returning here also leaves frame_
    // unchanged, so such a frame does not count towards cache ageing.
    if (ow <= 0 || oh <= 0) return;

    Vec2 visible = Screen::VisibleSize();
    Rect v = Screen::ViewportFor({static_cast<float>(ow), static_cast<float>(oh)});
    // One scale taken from the width serves both axes. At scale 0.5 with a visible size of 1920 x
    // 1080 and no offset, the canvas centre lands on pixel (480, 270) and canvas y = 540 on pixel
    // row 0.
    pixelScale_ = v.width / visible.x;
    // Canvas units (origin at the centre, y up) to target pixels (origin top-left, y down).
    Affine2D toPixels{pixelScale_,
                      0,
                      0,
                      -pixelScale_,
                      v.x + visible.x / 2 * pixelScale_,
                      v.y + visible.y / 2 * pixelScale_};
    // Both edges are rounded and the size is their difference, so the clip ends on the rounded
    // right edge. With x = 10.4 and width 100.4 the edges are 10 and 111, giving 101; rounding the
    // width alone would give 100 and lose a column.
    int x0 = static_cast<int>(std::lround(v.x)), y0 = static_cast<int>(std::lround(v.y));
    SDL_Rect clip{x0, y0, static_cast<int>(std::lround(v.x + v.width)) - x0,
                  static_cast<int>(std::lround(v.y + v.height)) - y0};
    // The clip was switched off directly above, so the cached rectangle is stale; resetting it
    // makes the next ApplyClip reach SDL.
    appliedClip_ = SDL_Rect{0, 0, 0, 0};
    ApplyClip(clip);

    Node* root = Runtime::Instance().Root();
    // The root contributes only its matrix. Its own components are not looked at, and its children
    // start at full alpha with the viewport as clip.
    Affine2D m = toPixels * root->LocalMatrix();
    for (auto& child : root->Children()) DrawNode(*child, m, 1.0f, clip);

    SDL_RenderSetClipRect(target_, nullptr);
    // Trim gets the same frame number that was passed to Drawn during this frame, so it has to run
    // before the increment below.
    pictures_.Trim(frame_);
    if (++frame_ % kPurgeInterval == 0) texts_.PurgeExpired();
}

void Renderer::DrawNode(const Node& node, const Affine2D& parent, float alpha, SDL_Rect clip) {
    // Returning here drops the whole subtree, not just this node.
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    ++stats_.nodes;
    Affine2D m = parent * node.LocalMatrix();

    bool masked = false;
    // Groups and masks are collected in a pass of their own before anything is drawn, so they
    // affect this node's graphics wherever they stand in the component list.
    for (auto& c : node.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            // Under an inherited alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its
            // parents. The parameter is a copy, so siblings of this node are not affected.
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        } else if (dynamic_cast<const RectMask2D*>(c.get())) {
            masked = true;
        }
    }
    if (masked) {
        // SDL clips to upright rectangles only, so a rotated mask clips to the bounding box of its
        // four transformed corners. Taking minimum and maximum also copes with the y flip and with
        // negative scales.
        Rect r = node.LocalRect();
        Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                           m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (auto& p : corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        int left = static_cast<int>(std::lround(minX)), top = static_cast<int>(std::lround(minY));
        SDL_Rect mask{left, top, static_cast<int>(std::lround(maxX)) - left,
                      static_cast<int>(std::lround(maxY)) - top};
        SDL_Rect both;
        // Nothing below an empty clip can show: skip the subtree rather than hand SDL an empty
        // clip rectangle, which SDL versions have read as "no clipping".
        if (!SDL_IntersectRect(&clip, &mask, &both)) return;
        clip = both;
    }

    for (auto& c : node.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        auto* graphic = dynamic_cast<const Graphic*>(c.get());
        // Zero alpha skips this graphic but not the recursion below, since a descendant group that
        // ignores its parents can become visible again.
        if (!graphic || alpha <= 0) continue;
        // Set anew before each graphic because an earlier sibling's subtree may have left a
        // different clip behind.
        ApplyClip(clip);
        if (auto* image = dynamic_cast<const Image*>(graphic)) {
            DrawImage(*image, node, m, alpha);
        } else if (auto* text = dynamic_cast<const Text*>(graphic)) {
            DrawText(*text, node, m, alpha);
        } else if (auto* raw = dynamic_cast<const RawImage*>(graphic)) {
            DrawRawImage(*raw, node, m, alpha);
        } else {
            continue;
        }
        // Counts graphics handed to a draw method, including those that then return without
        // geometry, so it can exceed geometryCalls.
        ++stats_.graphics;
    }

    for (auto& child : node.Children()) DrawNode(*child, m, alpha, clip);
}

void Renderer::EmitPoint(const Affine2D& m, Rect r, const UvFrame& uv, float fx, float fy, SDL_Color c) {
    // fx and fy are fractions of the rectangle from its bottom-left corner, and the texture
    // coordinate follows the same fractions. With the default frame, fy = 0.25 gives v = 0.75.
    Vec2 p = m.Apply({r.x + fx * r.width, r.y + fy * r.height});
    vertices_.push_back(
        {{p.x, p.y}, c, {uv.u0 + fx * (uv.u1 - uv.u0), uv.vBottom + fy * (uv.vTop - uv.vBottom)}});
}

void Renderer::EmitQuad(const Affine2D& m, Rect r, const UvFrame& uv, float fx0, float fy0, float fx1,
                        float fy1, SDL_Color c) {
    // Indices are offset by the vertices already present, so several quads can share one flush.
    // The first vertex is the top-left one (fx0, fy1), which DrawText uses as its reference for
    // pixel snapping.
    int base = static_cast<int>(vertices_.size());
    EmitPoint(m, r, uv, fx0, fy1, c);
    EmitPoint(m, r, uv, fx1, fy1, c);
    EmitPoint(m, r, uv, fx1, fy0, c);
    EmitPoint(m, r, uv, fx0, fy0, c);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Renderer::ApplyColorModifier(const Node& node, const Affine2D& m, size_t first) {
    const auto* modifier = node.GetComponent<MeshColorModifier>();
    if (!modifier || !modifier->IsActiveAndEnabled() || first >= vertices_.size()) return;
    // The vertices are already in pixels, while the modifier is given positions in the node's own
    // space, so they are mapped back first. Call this after the geometry is final and before
    // Flush.
    Affine2D toLocal = m.Inverse();
    size_t n = vertices_.size() - first;
    modifierPositions_.resize(n);
    modifierColors_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const SDL_Vertex& v = vertices_[first + i];
        modifierPositions_[i] = toLocal.Apply({v.position.x, v.position.y});
        modifierColors_[i] = Color::FromBytes(v.color.r, v.color.g, v.color.b, v.color.a);
    }
    // The modifier edits the colours in place; the positions are scratch input and are not written
    // back.
    modifier->ModifyColors(modifierPositions_, modifierColors_);
    auto byte = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < n; ++i) {
        const Color& c = modifierColors_[i];
        vertices_[first + i].color = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
}

void Renderer::Flush(SDL_Texture* texture) {
    if (!vertices_.empty() && !indices_.empty()) {
        SDL_RenderGeometry(target_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++stats_.geometryCalls;
    }
    // Cleared even when nothing was submitted, so leftovers cannot leak into the next graphic.
    // Clearing a vector keeps its capacity, which avoids reallocating for each graphic.
    vertices_.clear();
    indices_.clear();
}

void Renderer::DrawImage(const Image& image, const Node& node, const Affine2D& m, float alpha) {
    SDL_Color c = Tint(image.color, alpha);
    // Tested after conversion to a byte, so an alpha such as 0.001, which rounds to 0, is skipped
    // too.
    if (c.a == 0) return;
    Rect r = node.LocalRect();
    // The choice goes from special to general: a wipe material wins over the image's own mesh, and
    // that wins over the sprite. Both special paths flush for themselves.
    if (image.material && image.material->Effect() == "CircleWipe") {
        DrawCircleWipe(r, image.material->GetFloat("_Slider"), m, c);
        return;
    }
    // mesh_ is shared between images, so the previous image's shape has to be emptied out first.
    mesh_.Clear();
    if (image.PopulateMesh(mesh_)) {
        DrawMesh(mesh_, m, c);
        return;
    }
    const Sprite* sprite = image.sprite.get();
    Texture* texture = sprite ? sprite->texture.get() : nullptr;
    SDL_Texture* tex = nullptr;
    UvFrame uv;
    float spriteW = 0, spriteH = 0;
    if (texture) {
        tex = texture->ForRenderer(target_);
        // A texture that yields no SDL texture draws nothing, whereas an image without any texture
        // goes on with a null one and becomes a flat coloured shape.
        if (!tex) return;
        pictures_.Drawn(sprite->texture, frame_);
        float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        // A sprite without a positive width and height stands for the whole texture.
        bool region = sprite->width > 0 && sprite->height > 0;
        float sx = region ? static_cast<float>(sprite->x) : 0,
              sy = region ? static_cast<float>(sprite->y) : 0;
        spriteW = region ? static_cast<float>(sprite->width) : tw;
        spriteH = region ? static_cast<float>(sprite->height) : th;
        // The field order is left, right, bottom, top, and the bottom has the larger v because
        // rows run downwards. A sprite at y = 64 and 32 high in a 256-pixel texture gets vBottom =
        // 0.375 and vTop = 0.25.
        uv = {sx / tw, (sx + spriteW) / tw, (sy + spriteH) / th, sy / th};
    }
    if (image.preserveAspect && texture && image.type != Image::Type::Sliced && spriteW > 0 && spriteH > 0 &&
        r.width > 0 && r.height > 0) {
        // Shrink the rectangle to the sprite's aspect, towards the pivot.
        float aspect = spriteW / spriteH;
        Vec2 pivot = node.Pivot();
        // A square sprite in a 200 x 100 rectangle becomes 100 wide, and with pivot x = 0.5 its
        // left edge moves in by 50. The size checks above keep both divisions away from zero.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }

    switch (image.type) {
        case Image::Type::Simple:
            EmitQuad(m, r, uv, 0, 0, 1, 1, c);
            break;
        case Image::Type::Sliced:
            // Without borders there is nothing to keep unstretched, so the sprite falls through to
            // one plain quad.
            if (texture && !sprite->border.IsZero()) {
                DrawSliced(image, r, m, c, tex);
                return;
            }
            EmitQuad(m, r, uv, 0, 0, 1, 1, c);
            break;
        case Image::Type::Filled: {
            float a = std::clamp(image.fillAmount, 0.0f, 1.0f);
            if (a <= 0) return;
            switch (image.fillMethod) {
                case Image::FillMethod::Horizontal:
                    // Origin 1 fills from the right: an amount of 0.25 covers the span 0.75 to 1.
                    // The texture coordinates are cut with the span, so the picture is revealed
                    // rather than squeezed.
                    if (image.fillOrigin == 1)
                        EmitQuad(m, r, uv, 1 - a, 0, 1, 1, c);
                    else
                        EmitQuad(m, r, uv, 0, 0, a, 1, c);
                    break;
                case Image::FillMethod::Vertical:
                    // Origin 1 fills downwards from the top edge, any other value upwards from the
                    // bottom.
                    if (image.fillOrigin == 1)
                        EmitQuad(m, r, uv, 0, 1 - a, 1, 1, c);
                    else
                        EmitQuad(m, r, uv, 0, 0, 1, a, c);
                    break;
                default:
                    DrawRadial(image, r, uv, m, c, tex);
                    return;
            }
            break;
        }
    }
    ApplyColorModifier(node, m, 0);
    Flush(tex);
}

void Renderer::DrawMesh(const UIMesh& mesh, const Affine2D& m, SDL_Color c) {
    const int count = static_cast<int>(mesh.positions.size());
    // Mesh indices are used without an offset, so vertices_ must be empty on entry. Vertices are
    // added even if no triangle uses them, which keeps the numbering intact.
    for (const Vec2& local : mesh.positions) {
        Vec2 p = m.Apply(local);
        vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    }
    // A triangle naming a vertex that does not exist is left out.
    auto valid = [count](int i) { return i >= 0 && i < count; };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int a = mesh.indices[t], b = mesh.indices[t + 1], d = mesh.indices[t + 2];
        if (!valid(a) || !valid(b) || !valid(d)) continue;
        for (int i : {a, b, d}) indices_.push_back(i);
    }
    Flush(nullptr);
}

void Renderer::DrawSliced(const Image& image, Rect r, const Affine2D& m, SDL_Color c, SDL_Texture* tex) {
    const Sprite& s = *image.sprite;
    const Texture& t = *s.texture;
    float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
    bool region = s.width > 0 && s.height > 0;
    float sx = region ? static_cast<float>(s.x) : 0, sy = region ? static_cast<float>(s.y) : 0;
    float sw = region ? static_cast<float>(s.width) : tw, sh = region ? static_cast<float>(s.height) : th;
    // Corners keep their pixel size (one canvas unit per sprite pixel) unless the rectangle is
    // too small for both borders, then they shrink together.
    float l = s.border.left, rt = s.border.right, b = s.border.bottom, tp = s.border.top;
    // Borders of 40 + 40 in a width of 60 give a factor of 0.75, so each takes 30. The axes shrink
    // independently, and the sum test avoids dividing by zero.
    float kx = l + rt > r.width && l + rt > 0 ? r.width / (l + rt) : 1;
    float ky = b + tp > r.height && b + tp > 0 ? r.height / (b + tp) : 1;
    float xs[4] = {r.x, r.x + l * kx, r.x + r.width - rt * kx, r.x + r.width};
    float ys[4] = {r.y, r.y + b * ky, r.y + r.height - tp * ky, r.y + r.height};
    // The full border is used here even when the corners were shrunk, so a small corner shows its
    // whole artwork scaled down instead of cropped.
    float us[4] = {sx / tw, (sx + l) / tw, (sx + sw - rt) / tw, (sx + sw) / tw};
    // Texture rows run top-down, the canvas bottom-up.
    float vs[4] = {(sy + sh) / th, (sy + sh - b) / th, (sy + tp) / th, sy / th};
    int base = static_cast<int>(vertices_.size());
    // Unrotated (the usual case, also while a dialog scales in), the grid lines are put on
    // whole pixels: the rasteriser leaves a hairline gap between two slices that meet
    // between pixels, which flashes as a seam while the scale changes.
    const bool axisAligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    // Sixteen vertices, row by row from the bottom; the one in column i of row j is base + j * 4 +
    // i. Neighbouring cells share them, so their edges coincide exactly.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            Vec2 p = m.Apply({xs[i], ys[j]});
            if (axisAligned) p = {std::round(p.x), std::round(p.y)};
            vertices_.push_back({{p.x, p.y}, c, {us[i], vs[j]}});
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // For the middle cell (i = 1, j = 1) and base 0 these are 5, 6, 9 and 10.
            int bl = base + j * 4 + i, br = bl + 1, tl = bl + 4, tr = tl + 1;
            for (int k : {tl, tr, br, tl, br, bl}) indices_.push_back(k);
        }
    }
    Flush(tex);
}

void Renderer::DrawRadial(const Image& image, Rect r, const UvFrame& uv, const Affine2D& m, SDL_Color c,
                          SDL_Texture* tex) {
    // The pie is cut in the rectangle's normalised space: a quarter of a radial 360 fill is a
    // quarter of the rectangle whatever its aspect.
    static constexpr Vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};            // 90: BL, TL, TR, BR
    static constexpr Vec2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // 180: B, L, T, R
    // One table serves both the 90 and the 180 fills. Origin 1 starts at -90: from the top-left
    // corner that spans -90 to 0, from the left edge -90 to 90.
    static constexpr float kLowest[4] = {0, -90, 180, 90};    // first angle of the covered span
    static constexpr float k360Start[4] = {-90, 0, 90, 180};  // B, R, T, L
    // Clamped because it indexes the four-entry tables above.
    int origin = std::clamp(image.fillOrigin, 0, 3);
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    Vec2 centre{0.5f, 0.5f};
    float start = 0, span = 360;
    float dir = image.fillClockwise ? -1.0f : 1.0f;  // clockwise on screen is decreasing angle
    switch (image.fillMethod) {
        case Image::FillMethod::Radial90:
            centre = kCorners[origin];
            span = 90;
            // A clockwise fill begins at the upper end of the span and runs down, so bottom-left
            // goes from 90 towards 0.
            start = image.fillClockwise ? kLowest[origin] + span : kLowest[origin];
            break;
        case Image::FillMethod::Radial180:
            centre = kEdges[origin];
            span = 180;
            start = image.fillClockwise ? kLowest[origin] + span : kLowest[origin];
            break;
        default:
            start = k360Start[origin];
            break;
    }
    float sweep = amount * span;

    // The fan: centre, where the start ray leaves the square, the corners passed, the end.
    std::array<std::pair<float, Vec2>, 6> rim{};
    int n = 0;
    rim[n++] = {0.0f, ExitOfUnitSquare(centre, start)};
    // Corners inside the sweep must be on the rim, or a triangle would cut straight across them.
    // For a 360 fill from the bottom, counter-clockwise at 0.5, start is -90 and sweep 180: the
    // bottom-right corner lies at 45, the top-right at 135, and the left ones fall outside.
    for (Vec2 corner : kCorners) {
        Vec2 d = corner - centre;
        // For a 90 fill the centre is itself a corner and has no direction from there.
        if (d.Length() < kEps) continue;
        float ang = std::atan2(d.y, d.x) * 180.0f / kPi;
        // Adding 720 keeps the value positive before fmod, which would otherwise return a negative
        // remainder.
        float rel = std::fmod((ang - start) * dir + 720.0f, 360.0f);
        // Corners on the start or end ray are left out, because those rays already supply that
        // point.
        if (rel > 1e-3f && rel < sweep - 1e-3f) rim[n++] = {rel, corner};
    }
    // Starts at 2 because rim[0] is the start ray and has to stay first.
    for (int i = 2; i < n; ++i)  // at most four corners: an insertion sort
        for (int k = i; k > 1 && rim[k].first < rim[k - 1].first; --k) std::swap(rim[k], rim[k - 1]);
    rim[n++] = {sweep, ExitOfUnitSquare(centre, start + dir * sweep)};

    int base = static_cast<int>(vertices_.size());
    EmitPoint(m, r, uv, centre.x, centre.y, c);
    for (int i = 0; i < n; ++i) EmitPoint(m, r, uv, rim[i].second.x, rim[i].second.y, c);
    // n rim points make n - 1 triangles, each joining the centre at base with two neighbouring
    // points.
    for (int i = 1; i < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    Flush(tex);
}

void Renderer::DrawCircleWipe(Rect r, float radius, const Affine2D& m, SDL_Color c) {
    // No hole is left, so the cover is one full quad.
    if (radius <= 0) {
        EmitQuad(m, r, UvFrame{}, 0, 0, 1, 1, c);
        Flush(nullptr);
        return;
    }
    Vec2 centre = r.Center();
    float hw = r.width / 2, hh = r.height / 2;
    if (hw <= 0 || hh <= 0) return;
    // Sample angles round the circle plus the rectangle's corners, so the outer edge of the
    // ring follows the rectangle exactly.
    std::array<float, kCircleSegments + 4> angles{};
    for (int i = 0; i < kCircleSegments; ++i) angles[i] = 2 * kPi * i / kCircleSegments;
    // The angle of the top-right corner seen from the centre; the other three follow by symmetry.
    float ca = std::atan2(hh, hw);
    angles[kCircleSegments + 0] = ca;
    angles[kCircleSegments + 1] = kPi - ca;
    angles[kCircleSegments + 2] = kPi + ca;
    angles[kCircleSegments + 3] = 2 * kPi - ca;
    // Neighbours in this array become neighbouring slices, so the order must be by angle. A corner
    // can coincide with a sample, as in a square at 45 degrees, and then merely yields a slice of
    // no area.
    std::sort(angles.begin(), angles.end());

    int base = static_cast<int>(vertices_.size());
    for (float a : angles) {
        float dx = std::cos(a), dy = std::sin(a);
        // The distance from the centre to the rectangle's edge along this angle. With half sizes
        // 30 and 40 it peaks at 50 in the corners, so from a radius of 50 on the ring has no width
        // anywhere.
        float t = std::min(std::fabs(dx) > kEps ? hw / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > kEps ? hh / std::fabs(dy) : 1e9f);
        float inner = std::min(radius, t);  // past the rectangle the ring closes up
        Vec2 p = m.Apply({centre.x + dx * inner, centre.y + dy * inner});
        Vec2 q = m.Apply({centre.x + dx * t, centre.y + dy * t});
        vertices_.push_back({{p.x, p.y}, c, {0, 0}});
        vertices_.push_back({{q.x, q.y}, c, {0, 0}});
    }
    int count = static_cast<int>(angles.size());
    for (int i = 0; i < count; ++i) {
        int p0 = base + 2 * i, q0 = p0 + 1;
        // The modulo joins the last slice to the first and closes the ring.
        int p1 = base + 2 * ((i + 1) % count), q1 = p1 + 1;
        for (int k : {p0, q0, q1, p0, q1, p1}) indices_.push_back(k);
    }
    Flush(nullptr);
}

void Renderer::DrawRawImage(const RawImage& raw, const Node& node, const Affine2D& m, float alpha) {
    SDL_Color c = Tint(raw.color, alpha);
    if (c.a == 0) return;
    SDL_Texture* tex = nullptr;
    if (raw.texture) {
        tex = raw.texture->ForRenderer(target_);
        if (!tex) return;
        pictures_.Drawn(raw.texture, frame_);
    }
    // uvRect is bottom-up like the canvas; texture rows are top-down.
    const Rect& u = raw.uvRect;
    // A uvRect with y = 0.5 and height 0.5 selects the upper half: vBottom = 0.5 and vTop = 0.
    UvFrame uv{u.x, u.x + u.width, 1 - u.y, 1 - (u.y + u.height)};
    EmitQuad(m, node.LocalRect(), uv, 0, 0, 1, 1, c);
    ApplyColorModifier(node, m, 0);
    Flush(tex);
}

void Renderer::DrawText(const Text& text, const Node& node, const Affine2D& m, float alpha) {
    SDL_Color c = Tint(text.color, alpha);
    if (c.a == 0) return;
    Rect r = node.LocalRect();
    const TextRenderer::Baked& baked = texts_.Get(target_, text, {r.width, r.height}, pixelScale_);
    if (!baked.texture) return;
    // The baked size is in pixels at the current scale; dividing by it returns to canvas units,
    // which m scales up again.
    float w = baked.width / pixelScale_, h = baked.height / pixelScale_;
    // The spare space is shared out by the alignment fraction. It may be negative: a text 120 wide
    // in a box of 100 at fraction 0.5 starts 10 units before the box.
    Rect box{r.x + (r.width - w) * AnchorFractionX(text.Alignment()),
             r.y + (r.height - h) * AnchorFractionY(text.Alignment()), w, h};
    size_t first = vertices_.size();
    EmitQuad(m, box, UvFrame{}, 0, 0, 1, 1, c);
    // An unrotated, unscaled label lands on whole pixels so it stays as crisp as it was rasterised.
    float s = pixelScale_;
    // The matrix must be the plain canvas scale, with d negative because of the y flip; the
    // tolerance is relative to that scale.
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && std::fabs(m.a - s) < 1e-3f * s &&
        std::fabs(m.d + s) < 1e-3f * s) {
        // The shift comes from the top-left vertex and is applied to the whole quad, so the label
        // moves without changing size. A corner at 10.3 moves everything by -0.3.
        float dx = std::round(vertices_[first].position.x) - vertices_[first].position.x;
        float dy = std::round(vertices_[first].position.y) - vertices_[first].position.y;
        for (size_t i = first; i < vertices_.size(); ++i) {
            vertices_[i].position.x += dx;
            vertices_[i].position.y += dy;
        }
    }
    ApplyColorModifier(node, m, first);
    Flush(baked.texture);
}

}  // namespace engine
