#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PictureBudget.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Node;
class Image;
class RawImage;
class Text;

// Draws the scene under the runtime's root onto an SDL renderer: depth first in sibling
// order (a parent before its children, later siblings on top), skipping inactive nodes and
// disabled graphics, multiplying canvas-group alphas down the tree and clipping to every
// RectMask2D above a node (nested masks intersect). Every shape is a mesh drawn with
// SDL_RenderGeometry in window pixels through the node's world matrix, so rotated and
// scaled nodes draw as they are. Colours are straight alpha, tinted by Graphic::color and
// the group alpha; textures filter linearly.
//
// Two ways to use it: call Draw() (and Present()) yourself, which tests, the bench and
// screenshot code do, or AttachToRuntime() so every Runtime::Tick ends with a drawn and
// presented frame, wherever the frame loop is driven from (the main loop, the automation
// driver). Rendering belongs at the very end of the frame, after LateUpdate and the other
// late-frame hooks, so the hook goes in late.
class Renderer {
public:
    static constexpr int kHookOrder = 1000;
    // Segments of the circle of a "CircleWipe" cover.
    static constexpr int kCircleSegments = 96;

    struct FrameStats {
        int nodes = 0;
        int graphics = 0;
        int geometryCalls = 0;
    };

    // `target` stays owned by its window and must outlive this renderer.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black (the letterbox bars stay black) and draws the scene; does not present.
    void Draw();
    void Present();
    void AttachToRuntime(int order = kHookOrder);
    void Detach();

    SDL_Renderer* Target() const { return target_; }
    TextRenderer& Texts() { return texts_; }
    const FrameStats& LastFrame() const { return stats_; }
    // The budget of large pictures this renderer keeps copies of.
    PictureBudget& Pictures() { return pictures_; }
    // Pixels per canvas unit of the last frame.
    float PixelScale() const { return pixelScale_; }

private:
    struct UvFrame {
        float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    };

    void DrawNode(const Node& node, const Affine2D& parent, float alpha, SDL_Rect clip);
    void DrawImage(const Image& image, const Node& node, const Affine2D& m, float alpha);
    void DrawRawImage(const RawImage& raw, const Node& node, const Affine2D& m, float alpha);
    void DrawText(const Text& text, const Node& node, const Affine2D& m, float alpha);
    void DrawSliced(const Image& image, Rect r, const Affine2D& m, SDL_Color c, SDL_Texture* tex);
    void DrawRadial(const Image& image, Rect r, const UvFrame& uv, const Affine2D& m, SDL_Color c,
                    SDL_Texture* tex);
    void DrawCircleWipe(Rect r, float radius, const Affine2D& m, SDL_Color c);
    // The graphic's own mesh (Graphic::PopulateMesh), untextured.
    void DrawMesh(const UIMesh& mesh, const Affine2D& m, SDL_Color c);
    void EmitPoint(const Affine2D& m, Rect r, const UvFrame& uv, float fx, float fy, SDL_Color c);
    // Adds the quad of the normalised span [fx0, fx1] x [fy0, fy1] of `r`.
    void EmitQuad(const Affine2D& m, Rect r, const UvFrame& uv, float fx0, float fy0, float fx1, float fy1,
                  SDL_Color c);
    void Flush(SDL_Texture* texture);
    // Lets a MeshColorModifier on `node` recolour the vertices emitted from `first` on.
    void ApplyColorModifier(const Node& node, const Affine2D& m, size_t first);
    void ApplyClip(const SDL_Rect& clip);

    SDL_Renderer* target_;
    TextRenderer texts_;
    std::vector<SDL_Vertex> vertices_;
    // Scratch space for mesh colour modifiers, kept to avoid per-frame allocation.
    std::vector<Vec2> modifierPositions_;
    std::vector<Color> modifierColors_;
    std::vector<int> indices_;
    UIMesh mesh_;
    SDL_Rect appliedClip_{0, 0, 0, 0};
    float pixelScale_ = 1;
    int hookId_ = 0;
    uint64_t frame_ = 0;
    FrameStats stats_;
    PictureBudget pictures_;
};

}  // namespace engine
