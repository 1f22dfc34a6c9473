#pragma once

#include <cairo.h>

#include <functional>
#include <string_view>

#include "tools/artgen/Rgba.h"

namespace artgen {

// Drawing helpers over one Cairo surface: rounded paths, gradient fills, soft shadows,
// candy-like bodies and bold centred text. The surface stays owned by the caller.
class Painter {
public:
    // Builds a path on the given painter (a shadow or a clip reuses the same shape).
    using Shape = std::function<void(Painter&)>;

    explicit Painter(cairo_surface_t* surface);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    cairo_t* Cr() const { return cr_; }
    double Width() const { return width_; }
    double Height() const { return height_; }

    // Paths: each replaces the current path.
    void RoundedRect(double x, double y, double w, double h, double r);
    void Circle(double cx, double cy, double r);
    void Ellipse(double cx, double cy, double rx, double ry);
    void Star(double cx, double cy, double outer, double inner, int points, double rotationDeg = -90);
    // Add to the current path instead of replacing it.
    void AddCircle(double cx, double cy, double r);
    void AddRoundedRect(double x, double y, double w, double h, double r);

    // Paint the current path; `keep` leaves it for another fill or stroke.
    void Fill(Rgba c, bool keep = false);
    void FillVertical(Rgba top, Rgba bottom, double y0, double y1, bool keep = false);
    void FillRadial(Rgba inner, Rgba outer, double cx, double cy, double r, bool keep = false);
    void Stroke(Rgba c, double width, bool keep = false);

    // A blurred copy of `shape` in colour `c`, moved by (dx, dy): the soft drop shadow under
    // every raised element.
    void SoftShadow(const Shape& shape, double dx, double dy, double blur, Rgba c);
    // The house look of a raised element: a deep-coloured edge `depth` pixels below, the face
    // with a top-lit gradient, and a gloss over its upper part.
    void Body(const Shape& shape, Rgba face, Rgba deep, double depth, double top, double bottom);
    // A white sheen over the upper part of `shape` between y0 and y1.
    void Gloss(const Shape& shape, double y0, double y1, double alpha);

    // Bold text whose ink is centred on (cx, cy); an outline of `outline` pixels is drawn
    // behind the fill when non-zero.
    void Text(std::string_view text, double cx, double cy, double size, Rgba fill, Rgba outline = {},
              double outlineWidth = 0);
    // Width of the ink of `text` at `size`.
    double TextWidth(std::string_view text, double size);

    void Save() { cairo_save(cr_); }
    void Restore() { cairo_restore(cr_); }
    void Clip(const Shape& shape);

private:
    void SelectFont(double size);

    cairo_surface_t* surface_;
    cairo_t* cr_;
    double width_, height_;
};

}  // namespace artgen
