/*
 * Paints single pieces of landscape onto the painter's cairo context, each by laying a path and
 * filling it before the next begins. Standing pieces go from back to front, shadow first and
 * foliage or details last, so later fills hide the joins beneath them. They are sized as fractions
 * of s, with y growing downwards. The hill outline is the exception: it is left as the current
 * path for the caller to fill or clip. The functions hold no state of their own, so the order of
 * calls decides what overlaps.
 */
#include "tools/artgen/Scenery.h"

#include <cairo.h>

#include <cmath>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

void Scenery::Sky(Painter& p, double w, double h, Rgba top, Rgba middle, Rgba bottom) {
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    // The middle colour sits just below half height: with h = 1280 the first blend ends at y =
    // 704.
    cairo_pattern_add_color_stop_rgb(g, 0.55, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context took its own reference when the source was set, so this only gives up the
    // creator's one.
    cairo_pattern_destroy(g);
}

// The glow reaches 2.6 radii and must be painted first, or it would veil the disc. The disc's
// gradient is centred 0.3 r up and to the left, which puts the bright spot off centre.
void Scenery::Sun(Painter& p, double x, double y, double r, Rgba core, Rgba glow) {
    p.Circle(x, y, r * 2.6);
    p.FillRadial(glow.Alpha(0.55), glow.Alpha(0), x, y, r * 2.6);
    p.Circle(x, y, r);
    p.FillRadial(core.Lighter(0.5), core, x - r * 0.3, y - r * 0.3, r * 1.3);
}

// Here (x, y) lies inside the cloud, not at its foot: the shape runs from y - 0.6 s to y + 0.32 s,
// and the gradient uses the same limits. All four shapes are filled as one path, so a translucent
// colour shows no darker overlaps.
void Scenery::Cloud(Painter& p, double x, double y, double s, Rgba c) {
    auto cloud = [=](Painter& q) {
        cairo_new_path(q.Cr());
        q.AddCircle(x - s * 0.45, y, s * 0.32);
        q.AddCircle(x - s * 0.1, y - s * 0.18, s * 0.42);
        q.AddCircle(x + s * 0.35, y - s * 0.05, s * 0.34);
        q.AddRoundedRect(x - s * 0.78, y - s * 0.05, s * 1.5, s * 0.37, s * 0.18);
    };
    cloud(p);
    p.FillVertical(c, c.Darker(0.06), y - s * 0.6, y + s * 0.32);
}

// The two sine terms lift the ridge at most 1.25 amplitudes above baseY, so a gradient starting at
// 1.3 begins just above the highest crest.
void Scenery::Hills(Painter& p, double w, double baseY, double amplitude, double waves, double phase,
                    double bottom, Rgba top, Rgba low) {
    HillPath(p, w, baseY, amplitude, waves, phase, bottom);
    p.FillVertical(top, low, baseY - amplitude * 1.3, bottom);
}

void Scenery::HillPath(Painter& p, double w, double baseY, double amplitude, double waves, double phase,
                       double bottom) {
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, bottom);
    for (int i = 0; i <= 72; ++i) {
        const double x = w * i / 72.0;
        const double y = baseY - amplitude * (0.5 + 0.5 * std::sin(phase + waves * 2 * kPi * x / w)) -
                         amplitude * 0.25 * std::sin(phase * 1.7 + waves * 4.3 * kPi * x / w);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
}

// The trunk rises to 0.5 s and the crown hangs down to about 0.3 s, so the crown has to be painted
// after it to cover its top. The whole tree is 1.12 s high.
void Scenery::RoundTree(Painter& p, double x, double y, double s, Rgba leaves, Rgba trunk) {
    p.Ellipse(x, y, s * 0.42, s * 0.1);
    p.Fill({0, 0, 0, 0.14});
    p.RoundedRect(x - s * 0.07, y - s * 0.5, s * 0.14, s * 0.5, s * 0.05);
    p.Fill(trunk);
    auto crown = [=](Painter& q) {
        cairo_new_path(q.Cr());
        q.AddCircle(x, y - s * 0.78, s * 0.34);
        q.AddCircle(x - s * 0.25, y - s * 0.56, s * 0.26);
        q.AddCircle(x + s * 0.25, y - s * 0.56, s * 0.27);
    };
    crown(p);
    p.FillVertical(leaves.Lighter(0.25), leaves.Darker(0.1), y - s * 1.12, y - s * 0.3);
    p.Circle(x - s * 0.1, y - s * 0.88, s * 0.12);
    p.Fill({1, 1, 1, 0.18});
}

// Stacks three narrowing tiers from the bottom up. For s = 100 their bases lie 18, 42 and 66 above
// y and each is 40 high, so a tier covers the lowest 16 of its own height over the tip below, and
// the tree ends at 106.
void Scenery::Pine(Painter& p, double x, double y, double s, Rgba leaves, Rgba trunk, bool snow) {
    p.Ellipse(x, y, s * 0.3, s * 0.07);
    p.Fill({0, 0, 0, 0.14});
    p.RoundedRect(x - s * 0.05, y - s * 0.22, s * 0.1, s * 0.22, s * 0.03);
    p.Fill(trunk);
    cairo_t* cr = p.Cr();
    for (int tier = 0; tier < 3; ++tier) {
        const double base = y - s * (0.18 + tier * 0.24), half = s * (0.34 - tier * 0.08);
        const double top = base - s * 0.4;
        cairo_new_path(cr);
        cairo_move_to(cr, x - half, base);
        cairo_curve_to(cr, x - half * 0.4, base - s * 0.1, x - half * 0.2, top + s * 0.1, x, top);
        cairo_curve_to(cr, x + half * 0.2, top + s * 0.1, x + half * 0.4, base - s * 0.1, x + half, base);
        cairo_close_path(cr);
        p.FillVertical(leaves.Lighter(0.15), leaves.Darker(0.12), top, base);
        // Snow belongs inside the loop: the next tier is then painted over the cap of this one.
        if (snow) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - half * 0.35, top + s * 0.16);
            cairo_curve_to(cr, x - half * 0.1, top + s * 0.08, x, top, x, top);
            cairo_curve_to(cr, x, top, x + half * 0.1, top + s * 0.08, x + half * 0.35, top + s * 0.16);
            cairo_curve_to(cr, x, top + s * 0.2, x, top + s * 0.12, x - half * 0.35, top + s * 0.16);
            p.Fill({1, 1, 1, 0.95});
        }
    }
}

void Scenery::Bush(Painter& p, double x, double y, double s, Rgba c) {
    p.Ellipse(x, y, s * 0.55, s * 0.1);
    p.Fill({0, 0, 0, 0.12});
    cairo_new_path(p.Cr());
    p.AddCircle(x - s * 0.28, y - s * 0.18, s * 0.24);
    p.AddCircle(x + s * 0.02, y - s * 0.3, s * 0.3);
    p.AddCircle(x + s * 0.3, y - s * 0.16, s * 0.22);
    // The flat slab fills the gaps between the circles along the ground.
    p.AddRoundedRect(x - s * 0.5, y - s * 0.2, s, s * 0.2, s * 0.1);
    p.FillVertical(c.Lighter(0.2), c.Darker(0.1), y - s * 0.6, y);
}

void Scenery::Rock(Painter& p, double x, double y, double s) {
    const Rgba grey = Rgba::Hex(0xB8B0A8);
    p.Ellipse(x, y, s * 0.55, s * 0.1);
    p.Fill({0, 0, 0, 0.14});
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.5, y);
    cairo_curve_to(cr, x - s * 0.5, y - s * 0.4, x - s * 0.2, y - s * 0.55, x + s * 0.05, y - s * 0.5);
    cairo_curve_to(cr, x + s * 0.35, y - s * 0.45, x + s * 0.5, y - s * 0.25, x + s * 0.5, y);
    cairo_close_path(cr);
    p.FillVertical(grey.Lighter(0.3), grey.Darker(0.1), y - s * 0.55, y);
}

// Scatters five flowers around (x, y), some of them up to 0.6 s below it. Petal centres are 72
// degrees apart and closer together than a petal's width, so they overlap into a ring, and the
// yellow centre goes on last to cover the middle.
void Scenery::FlowerDots(Painter& p, double x, double y, double s, Rgba petal) {
    const double offsets[][2] = {{0, 0}, {-0.5, 0.3}, {0.45, 0.25}, {-0.15, 0.6}, {0.3, -0.35}};
    for (auto& o : offsets) {
        const double fx = x + o[0] * s, fy = y + o[1] * s;
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5;
            p.Circle(fx + std::cos(a) * s * 0.13, fy + std::sin(a) * s * 0.13, s * 0.1);
            p.Fill(petal);
        }
        p.Circle(fx, fy, s * 0.08);
        p.Fill(Rgba::Hex(0xFFE066));
    }
}

void Scenery::GrassTuft(Painter& p, double x, double y, double s, Rgba c) {
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.4, y);
    cairo_curve_to(cr, x - s * 0.4, y - s * 0.4, x - s * 0.5, y - s * 0.7, x - s * 0.6, y - s * 0.8);
    cairo_curve_to(cr, x - s * 0.2, y - s * 0.6, x - s * 0.1, y - s * 0.4, x, y - s);
    cairo_curve_to(cr, x + s * 0.1, y - s * 0.5, x + s * 0.3, y - s * 0.6, x + s * 0.6, y - s * 0.75);
    cairo_curve_to(cr, x + s * 0.45, y - s * 0.5, x + s * 0.4, y - s * 0.3, x + s * 0.4, y);
    cairo_close_path(cr);
    p.Fill(c);
}

void Scenery::Twinkle(Painter& p, double x, double y, double r, Rgba c) {
    p.Circle(x, y, r * 2.5);
    // The halo's strength follows c.a, so a faint star also gets a faint halo.
    p.FillRadial(c.Alpha(c.a * 0.35), c.Alpha(0), x, y, r * 2.5);
    p.Circle(x, y, r);
    p.Fill(c);
}

}  // namespace artgen
