/*
 * Draws on a Cairo image surface through one context that the painter owns. Path methods build an
 * outline in that context, and paint methods consume it unless told to keep it. Shadows, bodies
 * and glosses take the outline as a function instead, because it may have to be rebuilt several
 * times or on a second painter. A shadow is rendered as an alpha mask, blurred in integer
 * arithmetic and then painted in one colour.
 */
#include "tools/artgen/Painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One pass of a box blur along rows (step 1) or columns (step = stride), in integers so the
// result is the same on every run.
void BoxPass(std::vector<int>& v, int count, int lines, int step, int lineStep, int radius) {
    // Results overwrite v in place, so the window has to slide over a copy of the untouched line.
    std::vector<int> line(count);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const int base = l * lineStep;
        for (int i = 0; i < count; ++i) line[i] = v[base + i * step];
        int sum = 0;
        // Samples past either end repeat the edge pixel, so the divisor is the same everywhere.
        for (int i = -radius; i <= radius; ++i) sum += line[std::clamp(i, 0, count - 1)];
        for (int i = 0; i < count; ++i) {
            // Adding half the window rounds to nearest. With radius 1, the row 0, 0, 255, 0
            // becomes 0, 85, 85, 85.
            v[base + i * step] = (sum + window / 2) / window;
            sum += line[std::min(i + radius + 1, count - 1)] - line[std::max(i - radius, 0)];
        }
    }
}

// Three box passes each way approximate a Gaussian of about `blur` pixels.
void BlurAlpha(cairo_surface_t* a8, double blur) {
    // Half the blur, rounded and at least 1: a blur of 9 gives radius 5, so each pass averages 11
    // pixels.
    const int radius = std::max(1, static_cast<int>(std::lround(blur / 2)));
    // Pending drawing must reach the pixels before they are read directly; the mark_dirty at the
    // end tells Cairo that they changed.
    cairo_surface_flush(a8);
    const int w = cairo_image_surface_get_width(a8);
    const int h = cairo_image_surface_get_height(a8);
    const int stride = cairo_image_surface_get_stride(a8);
    unsigned char* data = cairo_image_surface_get_data(a8);
    std::vector<int> v(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v[y * w + x] = data[y * stride + x];
    for (int pass = 0; pass < 3; ++pass) {
        // In a row, neighbours lie 1 apart and lines w apart; for columns the two steps swap. v is
        // packed without the surface's row padding, so w serves as its stride.
        BoxPass(v, w, h, 1, w, radius);
        BoxPass(v, h, w, w, 1, radius);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) data[y * stride + x] = static_cast<unsigned char>(v[y * w + x]);
    cairo_surface_mark_dirty(a8);
}

void SetSource(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace

Painter::Painter(cairo_surface_t* surface)
    : surface_(surface),
      cr_(cairo_create(surface)),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    // Unhinted outlines and metrics: the glyphs do not depend on the machine's font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

Painter::~Painter() {
    cairo_destroy(cr_);
}

void Painter::RoundedRect(double x, double y, double w, double h, double r) {
    cairo_new_path(cr_);
    AddRoundedRect(x, y, w, h, r);
}

void Painter::AddRoundedRect(double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side: a 200 by 60 box asked for r = 40 gets 30 and
    // becomes a pill.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, Cairo would join the previous current point to the first arc with a
    // line.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr_, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr_);
}

void Painter::Circle(double cx, double cy, double r) {
    cairo_new_path(cr_);
    AddCircle(cx, cy, r);
}

void Painter::AddCircle(double cx, double cy, double r) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr_);
}

void Painter::Ellipse(double cx, double cy, double rx, double ry) {
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    // The scale is undone before any painting, so a later stroke keeps an even width instead of
    // being stretched with the ellipse. The path itself stays where it was built.
    cairo_restore(cr_);
    cairo_close_path(cr_);
}

void Painter::Star(double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    cairo_new_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half-point steps. Five points at -90 degrees put the first
        // tip straight up, the first notch at -54 and the next tip at -18.
        const double angle = rotationDeg * kPi / 180 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        const double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr_, x, y);
        else
            cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Painter::Fill(Rgba c, bool keep) {
    SetSource(cr_, c);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Painter::FillVertical(Rgba top, Rgba bottom, double y0, double y1, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    // The context holds its own reference to the pattern, so this only gives up the local one.
    cairo_pattern_destroy(p);
}

void Painter::FillRadial(Rgba inner, Rgba outer, double cx, double cy, double r, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Painter::Stroke(Rgba c, double width, bool keep) {
    SetSource(cr_, c);
    cairo_set_line_width(cr_, width);
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Painter::SoftShadow(const Shape& shape, double dx, double dy, double blur, Rgba c) {
    cairo_surface_t* a8 =
        cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width_), static_cast<int>(height_));
    {
        // The mask painter gets the same size and transform, so the shape falls on the same
        // pixels. It has its own context, so path and state changes made by the shape stay off
        // this one. The block ends its drawing before the blur.
        Painter mask(a8);
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        cairo_set_matrix(mask.cr_, &m);
        shape(mask);
        mask.Fill({1, 1, 1, 1});
    }
    BlurAlpha(a8, blur);
    cairo_save(cr_);
    // The mask is already in device pixels, so the transform must not apply again; dx, dy and blur
    // are therefore pixels too.
    cairo_identity_matrix(cr_);
    SetSource(cr_, c);
    cairo_mask_surface(cr_, a8, dx, dy);
    cairo_restore(cr_);
    cairo_surface_destroy(a8);
}

void Painter::Body(const Shape& shape, Rgba face, Rgba deep, double depth, double top, double bottom) {
    // The deep copy goes first and the face covers all but its lowest `depth` pixels. The shape is
    // called anew for every layer, so it must replace the path each time.
    if (depth > 0) {
        cairo_save(cr_);
        cairo_translate(cr_, 0, depth);
        shape(*this);
        cairo_restore(cr_);
        Fill(deep);
    }
    shape(*this);
    FillVertical(face.Lighter(0.3), face, top, bottom);
    Gloss(shape, top, top + (bottom - top) * 0.5, 0.35);
}

void Painter::Gloss(const Shape& shape, double y0, double y1, double alpha) {
    cairo_save(cr_);
    shape(*this);
    cairo_clip(cr_);
    cairo_new_path(cr_);
    // The band is far wider than any picture here; the clip set above trims it to the shape, and
    // the restore lifts that clip.
    cairo_rectangle(cr_, -10000, y0, 20000, y1 - y0);
    FillVertical({1, 1, 1, alpha}, {1, 1, 1, 0}, y0, y1);
    cairo_restore(cr_);
}

void Painter::SelectFont(double size) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, size);
}

double Painter::TextWidth(std::string_view text, double size) {
    SelectFont(size);
    cairo_text_extents_t e;
    const std::string s(text);
    cairo_text_extents(cr_, s.c_str(), &e);
    return e.width;
}

void Painter::Text(std::string_view text, double cx, double cy, double size, Rgba fill, Rgba outline,
                   double outlineWidth) {
    SelectFont(size);
    const std::string s(text);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    cairo_new_path(cr_);
    // Places the pen so that the ink, not the advance box, is centred. Ink 20 wide and 24 high
    // with bearings 2 and -24, centred on (100, 50), puts the pen at (88, 62).
    cairo_move_to(cr_, cx - (e.x_bearing + e.width / 2), cy - (e.y_bearing + e.height / 2));
    cairo_text_path(cr_, s.c_str());
    // A stroke straddles the outline and the fill then covers its inner half, so doubling the
    // width leaves outlineWidth visible outside.
    if (outlineWidth > 0) Stroke(outline, outlineWidth * 2, true);
    Fill(fill);
}

void Painter::Clip(const Shape& shape) {
    // The clip lasts until the state is restored, so callers wrap this in Save and Restore.
    shape(*this);
    cairo_clip(cr_);
    cairo_new_path(cr_);
}

}  // namespace artgen
