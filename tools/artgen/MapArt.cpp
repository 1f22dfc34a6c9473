/*
 * Draws the pictures of the map screen with cairo: level and navigation buttons, markers, the
 * growing stages of flowers, and the long map pages themselves. Paint lands straight on the
 * Painter passed in, and later strokes cover earlier ones, so the order of calls inside a method
 * is part of the picture. Small local helpers build leaves, stems and blossoms, which the plant,
 * basket and badge pictures share. Page is the largest piece: it lays grass, gardens, trail and
 * water from the bottom layer up, collecting keep-out areas on the way, then scatters details
 * around them. TrailX takes the trail's line from MapPages, so the painted trail follows the same
 * curve as that shared geometry.
 */
#include "tools/artgen/MapArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "tools/artgen/IconArt.h"
#include "tools/artgen/Lcg.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PanelArt.h"
#include "tools/artgen/Scenery.h"
#include "tools/contentgen/MapPages.h"

namespace artgen {

namespace {

using P = Palette;
using S = Scenery;
constexpr double kPi = 3.14159265358979323846;
Rgba C(uint32_t hex, double a = 1) {
    return Rgba::Hex(hex, a);
}

// Shades the shape between y0 and y1, then builds the path again by calling shape, because the
// outline needs a path of its own. The shape callback must therefore give the same path on each
// call.
void Solid(Painter& p, const Painter::Shape& shape, P::Hue hue, double y0, double y1, double outline = 3) {
    p.Body(shape, hue.face, hue.deep, 0, y0, y1);
    shape(p);
    p.Stroke(hue.deep, outline);
}

// Kinds count from 1 and the six hues repeat, so kind 6 is orange and kind 7 is coral again. A
// kind below 1 would give a negative index.
P::Hue FlowerHue(int kind) {
    const P::Hue hues[] = {P::kCoral, P::kGold, P::kPink, P::kBlue, P::kPurple, P::kOrange};
    return hues[(kind - 1) % 6];
}

const Rgba kStem = C(0x5DAA45), kStemDeep = C(0x3F8530);

// The leaf is built along the positive x axis with its base at the origin, then moved and turned.
// Since y grows downwards, a negative angle lifts the tip: -0.5 points up to the right, and kPi +
// 0.5 is its mirror image up to the left.
void Leaf(Painter& p, double x, double y, double len, double angle) {
    p.Save();
    cairo_translate(p.Cr(), x, y);
    cairo_rotate(p.Cr(), angle);
    auto leaf = [len](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, 0, 0);
        cairo_curve_to(c, len * 0.3, -len * 0.35, len * 0.8, -len * 0.3, len, 0);
        cairo_curve_to(c, len * 0.8, len * 0.3, len * 0.3, len * 0.35, 0, 0);
        cairo_close_path(c);
    };
    Solid(p, leaf, {kStem, kStemDeep}, -len * 0.3, len * 0.3, 2);
    p.Restore();
}

// The two control points lean 8 units to opposite sides at mid height, giving a slight S-bend. The
// first stroke keeps the path, so the narrower second one runs over it and leaves a dark edge of
// (9 - 5) / 2 = 2 units on each side.
void Stem(Painter& p, double x0, double y0, double x1, double y1) {
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), x0, y0);
    cairo_curve_to(p.Cr(), x0 - 8, (y0 + y1) * 0.5, x1 + 8, (y0 + y1) * 0.5, x1, y1);
    p.Stroke(kStemDeep, 9, true);
    p.Stroke(kStem, 5);
}

// Petals around (cx, cy): `n` petals of length `len` and width `wid`.
void Petals(Painter& p, double cx, double cy, int n, double len, double wid, P::Hue hue, double turn) {
    for (int i = 0; i < n; ++i) {
        const double a = turn + i * 2 * kPi / n;
        p.Save();
        cairo_translate(p.Cr(), cx, cy);
        cairo_rotate(p.Cr(), a);
        // The ellipse runs from 0.05 to 1.05 of len, so petals start just off the centre and reach
        // slightly past len. Callers cover the small gap in the middle with a disc.
        auto petal = [len, wid](Painter& q) { q.Ellipse(len * 0.55, 0, len * 0.5, wid / 2); };
        petal(p);
        p.FillRadial(hue.face.Lighter(0.45), hue.face, 0, 0, len, true);
        p.Stroke(hue.deep, 2);
        p.Restore();
    }
}

// Kind 1 is a closed cup drawn as one outline; the others are rings of petals with a disc drawn
// afterwards to hide where the petals meet. Kinds above 5 share the default form, while their
// colour still follows FlowerHue.
void FlowerHead(Painter& p, int kind, double cx, double cy, double r) {
    const P::Hue hue = FlowerHue(kind);
    auto centre = [&](double cr, P::Hue h) {
        Solid(
            p, [=](Painter& q) { q.Circle(cx, cy, cr); }, h, cy - cr, cy + cr, 2);
    };
    switch (kind) {
        case 1: {  // a tulip cup
            auto cup = [=](Painter& q) {
                cairo_t* c = q.Cr();
                cairo_new_path(c);
                cairo_move_to(c, cx - r * 0.8, cy - r * 0.6);
                cairo_line_to(c, cx - r * 0.4, cy - r * 0.2);
                cairo_line_to(c, cx, cy - r * 0.8);
                cairo_line_to(c, cx + r * 0.4, cy - r * 0.2);
                cairo_line_to(c, cx + r * 0.8, cy - r * 0.6);
                cairo_curve_to(c, cx + r * 0.9, cy + r * 0.5, cx + r * 0.4, cy + r * 0.8, cx, cy + r * 0.8);
                cairo_curve_to(c, cx - r * 0.4, cy + r * 0.8, cx - r * 0.9, cy + r * 0.5, cx - r * 0.8,
                               cy - r * 0.6);
                cairo_close_path(c);
            };
            Solid(p, cup, hue, cy - r, cy + r);
            break;
        }
        case 2:
            Petals(p, cx, cy, 14, r, r * 0.36, hue, 0);
            centre(r * 0.42, P::kWood);
            break;
        case 3:
            Petals(p, cx, cy, 5, r, r * 0.8, hue, -kPi / 2);
            centre(r * 0.28, P::kGold);
            break;
        case 4:
            Petals(p, cx, cy, 6, r, r * 0.5, hue, -kPi / 2);
            centre(r * 0.26, {P::kWhite, P::kBlue.deep});
            break;
        case 5:
            Petals(p, cx, cy, 10, r, r * 0.3, hue, 0);
            centre(r * 0.3, P::kGold);
            break;
        default:
            Petals(p, cx, cy, 8, r, r * 0.62, hue, 0);
            // The inner ring is turned by kPi / 8, half the 45 degree step between eight petals,
            // so its petals sit over the gaps of the outer ring.
            Petals(p, cx, cy, 8, r * 0.7, r * 0.5, {hue.face.Lighter(0.2), hue.deep}, kPi / 8);
            centre(r * 0.22, P::kCoral);
            break;
    }
}

void Ground(Painter& p, double cx, double y, double rx) {
    p.Ellipse(cx, y, rx, rx * 0.2);
    p.Fill({0, 0, 0, 0.15});
}

}  // namespace

// State 0 is green with a check badge, 1 is orange with a glowing ring, and any other value is
// grey; only 2 also gets the lock.
void MapArt::LevelButton(Painter& p, int state) {
    const P::Hue hue = state == 0 ? P::kGreen : (state == 1 ? P::kOrange : P::Hue{C(0xA9B4C2), C(0x75808F)});
    const double w = p.Width(), depth = 6;
    // State 1 gives up 8 units of radius to its ring, and cy adds the same 8 back, so the centre
    // stays at w / 2 in all states. The ring's outer edge is r + 6 plus half its stroke of 4,
    // which is r + 8, the full radius of the other states.
    const double r = (w - 2 * PanelArt::kPad) / 2 - (state == 1 ? 8 : 0);
    const double cx = w / 2, cy = PanelArt::kPad + r + (state == 1 ? 8 : 0);
    auto disc = [=](Painter& q) { q.Circle(cx, cy, r); };
    if (state == 1) {
        p.SoftShadow(disc, 0, 0, 14, P::kGold.face);
        p.Circle(cx, cy, r + 6);
        p.Stroke(P::kWhite.Alpha(0.85), 4);
    }
    p.SoftShadow(disc, 0, depth + 3, 8, P::kShadow);
    p.Body(disc, hue.face, hue.deep, depth, cy - r, cy + r);
    p.Circle(cx, cy, r - 5);
    p.Stroke(P::kWhite.Alpha(0.75), 4);
    if (state == 0) IconArt::CheckBadge(p, cx + r * 0.72, cy + r * 0.72, r * 0.3);
    if (state == 2) IconArt::Lock(p, cx + r * 0.7, cy + r * 0.66, r * 0.62);
}

void MapArt::UnlockBadge(Painter& p) {
    const double c = p.Width() / 2, r = c - 5;
    auto disc = [=](Painter& q) { q.Circle(c, c - 1, r); };
    p.SoftShadow(disc, 0, 2, 5, P::kShadow);
    Solid(p, disc, {P::kWhite, P::kPink.deep}, c - r, c + r, 2.5);
    FlowerHead(p, 3, c, c - 1, r * 0.7);
}

void MapArt::SelectArrow(Painter& p) {
    const double w = p.Width(), h = p.Height();
    auto arrow = [=](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, w / 2, h - 12);
        cairo_line_to(c, 6, h * 0.48);
        cairo_line_to(c, w * 0.3, h * 0.48);
        cairo_line_to(c, w * 0.3, 8);
        cairo_line_to(c, w * 0.7, 8);
        cairo_line_to(c, w * 0.7, h * 0.48);
        cairo_line_to(c, w - 6, h * 0.48);
        cairo_close_path(c);
    };
    p.SoftShadow(arrow, 0, 4, 6, P::kShadow);
    arrow(p);
    // One path serves three passes. The fill covers the inner half of the wide white stroke,
    // leaving a white rim outside, and the thin dark outline comes last because it consumes the
    // path.
    p.Stroke(P::kWhite, 8, true);
    p.FillVertical(P::kCoral.face.Lighter(0.3), P::kCoral.deep, 8, h - 12, true);
    p.Stroke(P::kCoral.deep, 2.5);
}

void MapArt::SelectCircles(Painter& p) {
    const double cx = p.Width() / 2, cy = p.Height() / 2;
    const double rx = cx - 6, ry = cy - 6;
    p.Ellipse(cx, cy, rx, ry);
    p.Stroke(P::kWhite.Alpha(0.6), 5);
    p.Ellipse(cx, cy, rx * 0.68, ry * 0.62);
    p.Fill(P::kGold.face.Alpha(0.25), true);
    p.Stroke(P::kGold.face.Alpha(0.9), 5);
}

void MapArt::NavButton(Painter& p, int kind) {
    PanelArt::RoundButton(p, kind == 2 ? P::kOrange : P::kBlue);
    const double r = (p.Width() - 2 * PanelArt::kPad) / 2;
    const double cx = p.Width() / 2, cy = PanelArt::kPad + r;
    if (kind == 2) {
        IconArt::Flag(p, cx + 2, cy, r * 1.2);
        return;
    }
    p.Save();
    cairo_translate(p.Cr(), cx, cy);
    // The chevron below is drawn pointing right, so a quarter turn back points it up for kind 0
    // and a quarter turn forward points it down for kind 1. The flag of kind 2 has already
    // returned.
    cairo_rotate(p.Cr(), kind == 0 ? -kPi / 2 : kPi / 2);
    const double a = r * 0.5;
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), -a * 0.4, -a);
    cairo_line_to(p.Cr(), a * 0.6, 0);
    cairo_line_to(p.Cr(), -a * 0.4, a);
    p.Stroke(P::kBlue.deep, r * 0.34, true);
    p.Stroke(P::kWhite, r * 0.2);
    p.Restore();
}

void MapArt::HarvestButton(Painter& p, bool ready) {
    if (ready) {
        const double w = p.Width(), h = p.Height();
        // The glow must come before the button, which then covers its middle and leaves only the
        // light around the edge.
        p.SoftShadow([=](Painter& q) { q.RoundedRect(8, 8, w - 16, h - 24, 30); }, 0, 0, 12, P::kGold.face);
    }
    PanelArt::SquareButton(p, ready ? P::kGreen : P::Hue{C(0xA9B4C2), C(0x75808F)});
}

// Works from back to front: blossoms, handle, then the basket, whose body hides the lower parts of
// the blossoms and the handle's ends, which stop at 0.55 of the height, just below the rim at
// 0.52.
void MapArt::Basket(Painter& p) {
    const double w = p.Width(), h = p.Height();
    FlowerHead(p, 1, w * 0.34, h * 0.36, w * 0.16);
    FlowerHead(p, 3, w * 0.62, h * 0.3, w * 0.17);
    FlowerHead(p, 2, w * 0.5, h * 0.46, w * 0.14);
    cairo_new_path(p.Cr());
    cairo_arc(p.Cr(), w / 2, h * 0.55, w * 0.34, kPi, 2 * kPi);
    p.Stroke(P::kWood.deep, 7);
    auto basket = [=](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, w * 0.12, h * 0.52);
        cairo_line_to(c, w * 0.88, h * 0.52);
        cairo_line_to(c, w * 0.76, h * 0.9);
        cairo_line_to(c, w * 0.24, h * 0.9);
        cairo_close_path(c);
    };
    p.SoftShadow(basket, 0, 3, 6, P::kShadow);
    Solid(p, basket, P::kWood, h * 0.52, h * 0.9);
    for (int i = 1; i < 3; ++i) {
        const double y = h * (0.52 + i * 0.127);
        cairo_new_path(p.Cr());
        // The inset of 0.04 per band follows the slanting sides. They move in by 0.12 of the width
        // over 0.38 of the height, so one band's 0.127 moves them in by about 0.04, and the lines
        // end on the outline.
        cairo_move_to(p.Cr(), w * (0.12 + i * 0.04), y);
        cairo_line_to(p.Cr(), w * (0.88 - i * 0.04), y);
        p.Stroke(P::kWood.deep, 2.5);
    }
}

void MapArt::LoadingIcon(Painter& p) {
    const double c = p.Width() / 2;
    p.Circle(c, c, c - 4);
    p.Fill(P::kInk.Alpha(0.55));
    IconArt::Spinner(p, c, c, p.Width() * 0.78);
}

void MapArt::Soil(Painter& p) {
    const double w = p.Width(), h = p.Height();
    Ground(p, w / 2, h - 10, w * 0.46);
    auto mound = [=](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, 8, h - 12);
        cairo_curve_to(c, 14, h * 0.2, w - 14, h * 0.2, w - 8, h - 12);
        cairo_close_path(c);
    };
    Solid(p, mound, {C(0xA86F43), C(0x7A4B2A)}, h * 0.25, h - 12);
    Lcg rng(41);
    for (int i = 0; i < 9; ++i) {
        p.Ellipse(rng.Range(w * 0.2, w * 0.8), rng.Range(h * 0.5, h * 0.8), 4, 2.5);
        p.Fill(C(0x7A4B2A, 0.7));
    }
}

void MapArt::Seedling(Painter& p) {
    const double w = p.Width(), h = p.Height();
    Ground(p, w / 2, h - 6, w * 0.25);
    Stem(p, w / 2, h - 6, w / 2, h * 0.45);
    Leaf(p, w / 2, h * 0.48, w * 0.42, -0.5);
    Leaf(p, w / 2, h * 0.48, w * 0.42, kPi + 0.5);
}

void MapArt::SoilSeedling(Painter& p) {
    // The two pictures drawn at their own sizes, the seedling's base on the mound's top.
    auto paint = [&p](int w, int h, double x, double y, void (*draw)(Painter&)) {
        cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        {
            // The inner block ends this Painter before its surface is used as a source. Cairo
            // keeps its own reference to a source surface, so the surface can be released right
            // after painting.
            Painter q(part);
            draw(q);
        }
        cairo_set_source_surface(p.Cr(), part, x, y);
        cairo_paint(p.Cr());
        cairo_surface_destroy(part);
    };
    const double w = p.Width(), h = p.Height();
    paint(140, 72, (w - 140) / 2, h - 72, &MapArt::Soil);
    // The seedling's bottom edge lies 30 below the top of the soil picture. Its stem starts 6
    // above that edge, at 24, close to the mound's crest at about 26. Its top edge is at h - 142,
    // so a lower canvas would cut into the picture.
    paint(80, 100, (w - 80) / 2, h - 72 + 30 - 100, &MapArt::Seedling);
}

void MapArt::Bud(Painter& p, int kind) {
    const double w = p.Width(), h = p.Height();
    const P::Hue hue = FlowerHue(kind);
    Ground(p, w / 2, h - 6, w * 0.25);
    Stem(p, w / 2, h - 6, w / 2, h * 0.36);
    Leaf(p, w / 2, h * 0.7, w * 0.38, -0.45);
    Leaf(p, w / 2, h * 0.6, w * 0.34, kPi + 0.45);
    auto bud = [=](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, w / 2, h * 0.08);
        cairo_curve_to(c, w * 0.82, h * 0.2, w * 0.76, h * 0.4, w / 2, h * 0.4);
        cairo_curve_to(c, w * 0.24, h * 0.4, w * 0.18, h * 0.2, w / 2, h * 0.08);
        cairo_close_path(c);
    };
    // Drawn after the stem, whose end at 0.36 of the height lies inside the bud and is hidden. The
    // two short leaves that follow lie over the bud's base like a calyx.
    Solid(p, bud, hue, h * 0.08, h * 0.4);
    Leaf(p, w / 2, h * 0.4, w * 0.22, -kPi / 2 - 0.7);
    Leaf(p, w / 2, h * 0.4, w * 0.22, -kPi / 2 + 0.7);
}

void MapArt::Flower(Painter& p, int kind) {
    const double w = p.Width(), h = p.Height();
    Ground(p, w / 2, h - 6, w * 0.24);
    Stem(p, w / 2, h - 6, w / 2, h * 0.34);
    Leaf(p, w / 2, h * 0.72, w * 0.34, -0.45);
    Leaf(p, w / 2, h * 0.6, w * 0.3, kPi + 0.45);
    FlowerHead(p, kind, w / 2, h * 0.3, w * 0.4);
}

// Takes y downwards from the page's top, so y = kPageHeight asks MapPages for height 0. Values
// outside the page are passed on unchanged, which Page relies on when it runs the trail past both
// edges.
double MapArt::TrailX(int page, double y) {
    // MapPages measures from the page's centre line and bottom edge.
    return kPageWidth / 2 + contentgen::MapPages::TrailX(page, kPageHeight - y);
}

// Pages count from 1. The order of the sections matters: gardens and water fill the keep-out list,
// so they must come before the scattered details that consult it.
void MapArt::Page(Painter& p, int page) {
    const double W = kPageWidth, H = kPageHeight;
    cairo_t* cr = p.Cr();
    // The same grass at every top and bottom edge, so pages join without a seam.
    const Rgba grass = C(0x92CF68);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    p.Fill(grass);
    // Page 1 starts from seed 101, page 2 from 102. Patches, trail dressing, details and tufts all
    // draw from this one sequence, so adding or removing a draw changes everything placed after it
    // on that page.
    Lcg rng(100 + page);
    // Flat patches of lighter and darker grass: flat colour keeps the page file small.
    for (int i = 0; i < 12; ++i) {
        // A patch is at most 150 * 0.55 = 82.5 high from its centre, so starting 180 from the top
        // and bottom leaves those edges plain grass.
        const double x = rng.Range(0, W), y = rng.Range(180, H - 180), r = rng.Range(70, 150);
        p.Ellipse(x, y, r, r * 0.55);
        p.Fill(i % 2 ? C(0xA2D877) : C(0x86C45C));
    }

    // Keep-out areas for the scattered details: the trail and the page's own feature.
    struct Area {
        double x, y, rx, ry;
    };
    std::vector<Area> features;
    // Tests the point against each ellipse, enlarged by margin. For an area with radii 140 and 90,
    // a point 100 across and 45 down gives about 0.51 + 0.25 = 0.76, below 1, so it is rejected.
    // The trail is not in this list; callers check their distance from it themselves.
    auto clearOfFeatures = [&](double x, double y, double margin) {
        for (const Area& a : features) {
            const double dx = (x - a.x) / (a.rx + margin), dy = (y - a.y) / (a.ry + margin);
            if (dx * dx + dy * dy < 1) return false;
        }
        return true;
    };
    // Paints a shaded bank, a sand rim and the water over one another, then registers an area 20
    // larger than the water so that details stay off the rim too.
    auto water = [&](double x, double y, double rx, double ry) {
        p.Ellipse(x, y + 8, rx + 10, ry + 10);
        p.Fill(C(0x6FAE4E));
        p.Ellipse(x, y, rx + 6, ry + 6);
        p.Fill(C(0xE9D9A6));
        p.Ellipse(x, y, rx, ry);
        p.FillVertical(C(0x8AD3F0), C(0x4FA8DA), y - ry, y + ry);
        p.Ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.12);
        p.Fill(C(0xFFFFFF, 0.5));
        features.push_back({x, y, rx + 20, ry + 20});
    };

    // The gardens where the map's flower beds stand: a trimmed lawn ringed with pebbles.
    for (int g = 0; g < static_cast<int>(contentgen::MapPages::kGardens.size()); ++g) {
        if (!contentgen::MapPages::HasGarden(page, g)) continue;
        const auto& site = contentgen::MapPages::kGardens[static_cast<std::size_t>(g)];
        // Garden sites use the MapPages convention, with x from the centre line and y up from the
        // bottom edge, so both are converted here.
        const double x = W / 2 + site.x, y = H - site.y;
        const double rx = contentgen::MapPages::kGardenRadiusX, ry = contentgen::MapPages::kGardenRadiusY;
        p.Ellipse(x, y + 6, rx + 8, ry + 8);
        p.Fill(C(0x7DB957));
        p.Ellipse(x, y, rx, ry);
        p.Fill(C(0xA8DB7F));
        for (int i = 0; i < 28; ++i) {
            // An even number of pebbles keeps the two colours alternating where the ring closes.
            const double a = 2 * kPi * i / 28;
            p.Ellipse(x + (rx + 2) * std::cos(a), y + (ry + 2) * std::sin(a), 6, 4);
            p.Fill(i % 2 ? C(0xE6E1D3) : C(0xCFC8B6));
        }
        features.push_back({x, y, rx + 12, ry + 12});
    }

    // The trail. Its line runs on past both edges along the page's own curve; every kind of
    // page meets its edges with the same slope and bend, so the clipped stroke meets the next
    // page's at the seam.
    auto trail = [&](double width, Rgba c) {
        cairo_new_path(cr);
        constexpr double kOverrun = 80;  // more than the stroke's half width
        for (int i = 0; i <= 144; ++i) {
            const double y = -kOverrun + (H + 2 * kOverrun) * i / 144.0;
            i == 0 ? cairo_move_to(cr, TrailX(page, y), y) : cairo_line_to(cr, TrailX(page, y), y);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        p.Stroke(c, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    };
    trail(96, C(0x7DB957, 0.8));
    trail(84, C(0xD9B274));
    trail(70, C(0xF5DCA0));
    // Each page dresses its trail its own way: gravel, stepping stones, tufts along the
    // verges, or flowers on the verges.
    const double slope = 1e-3;
    // Takes the slope dx from two nearby trail points and steps along the normal (1, -dx) / n, so
    // the distance holds on bends. With dx = 0.75, n is 1.25 and an offset of 40 moves 32 right
    // and 24 up, which is 40 in length.
    auto along = [&](double y, double offset) {
        // A point `offset` to the side of the centre line at height y.
        const double dx = (TrailX(page, y + slope) - TrailX(page, y - slope)) / (2 * slope);
        const double n = std::hypot(1.0, dx);
        return std::pair<double, double>{TrailX(page, y) + offset / n, y - offset * dx / n};
    };
    // Pages 1 and 5 get gravel, 2 and 6 stepping stones, 3 tufts and 4 flowers.
    switch ((page - 1) % 4) {
        case 0:
            for (int i = 0; i < 40; ++i) {
                const double y = rng.Range(10, H - 10);
                // A pebble reaches at most 26 + 6 = 32 sideways from the centre line, inside the
                // 35 of the light strip.
                p.Ellipse(TrailX(page, y) + rng.Range(-26, 26), y, rng.Range(3, 6), rng.Range(2, 4));
                p.Fill(C(0xD9B274, 0.8));
            }
            break;
        case 1:
            for (double y = 30; y < H - 20; y += 58) {
                p.Ellipse(TrailX(page, y) + rng.Range(-6, 6), y, rng.Range(15, 19), rng.Range(9, 11));
                p.Fill(C(0xC9BFAE));
                p.Ellipse(TrailX(page, y) - 3, y - 3, 10, 5);
                p.Fill(C(0xE4DDD0, 0.8));
            }
            break;
        case 2:
            for (double y = 20; y < H - 10; y += 46) {
                for (double side : {-1.0, 1.0}) {
                    // The two sides are shifted by 12 in opposite directions, so tufts alternate
                    // instead of facing each other. An offset of 40 puts them on the darker border
                    // between 35 and 42.
                    auto [x, yy] = along(y + side * 12, side * 40);
                    p.Ellipse(x, yy, 7, 5);
                    p.Fill(C(0x5E9E3F));
                    p.Ellipse(x + 4, yy - 2, 5, 4);
                    p.Fill(C(0x74B552));
                }
            }
            break;
        default:
            for (double y = 26; y < H - 10; y += 64) {
                for (double side : {-1.0, 1.0}) {
                    auto [x, yy] = along(y + side * 20, side * 44);
                    const Rgba petal = side < 0 ? C(0xFFFFFF) : C(0xF7C948);
                    for (int k = 0; k < 5; ++k) {
                        const double a = 2 * kPi * k / 5;
                        p.Ellipse(x + 4 * std::cos(a), yy + 4 * std::sin(a), 3.2, 3.2);
                        p.Fill(petal);
                    }
                    p.Ellipse(x, yy, 2.2, 2.2);
                    p.Fill(C(0xE58A2E));
                }
            }
            break;
    }

    switch (page) {
        case 1:
            water(540, 330, 120, 70);
            break;
        case 3: {
            // A river across the middle, with a bridge where the trail crosses it.
            auto riverY = [](double x) { return 640 + 34 * std::sin(2 * kPi * x / 720 * 1.5); };
            cairo_new_path(cr);
            // With no current point, cairo treats the first line_to as a move_to, so the loop
            // needs no special first step.
            for (int i = 0; i <= 72; ++i) cairo_line_to(cr, W * i / 72.0, riverY(W * i / 72.0));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            p.Stroke(C(0xE9D9A6), 104, true);
            p.Stroke(C(0x5DB3E0), 86, true);
            p.Stroke(C(0x8AD3F0, 0.6), 40);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // Approximates the crossing: the trail's x at 640 gives the river's height there, and
            // the trail is then read again at that height.
            const double by = riverY(TrailX(page, 640)), bx = TrailX(page, by);
            const double dx = (TrailX(page, by + 1) - TrailX(page, by - 1)) / 2;
            p.Save();
            cairo_translate(cr, bx, by);
            // The trail's direction is (dx, 1), and the bridge is drawn with its length along y.
            // Subtracting a quarter turn lines them up: a vertical trail has dx = 0 and gives no
            // rotation.
            cairo_rotate(cr, std::atan2(1, dx) - kPi / 2);
            p.SoftShadow([](Painter& q) { q.RoundedRect(-44, -86, 88, 172, 10); }, 0, 5, 8, P::kShadow);
            p.RoundedRect(-44, -86, 88, 172, 10);
            p.Fill(P::kWood.face);
            for (int i = 0; i < 9; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, -40, -76 + i * 19);
                cairo_line_to(cr, 40, -76 + i * 19);
                p.Stroke(P::kWood.deep, 3);
            }
            for (double x : {-44.0, 44.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, -86);
                cairo_line_to(cr, x, 86);
                p.Stroke(P::kWood.deep, 8);
            }
            p.Restore();
            // A chain of overlapping ellipses stands in for the river's band. Halfway between two
            // centres, 10 units off, each still reaches about 57 up and down, more than the 52 of
            // the sand's half width on a level stretch.
            for (double x = 0; x <= W; x += 20) features.push_back({x, riverY(x), 30, 60});
            break;
        }
        case 6:
            water(180, 960, 130, 84);
            break;
        default:
            break;
    }

    // Scattered details, drawn from the top down so nearer ones overlap farther ones.
    struct Detail {
        double x, y;
        int kind;
        double size;
    };
    std::vector<Detail> details;
    // One row per page, four equal slots per row; a repeated number raises its share, so page 2
    // picks kind 0 in two slots of four.
    const int kinds[kPages][4] = {{0, 1, 3, 4}, {0, 0, 1, 5}, {2, 1, 3, 6},
                                  {3, 3, 1, 4}, {2, 6, 1, 2}, {0, 1, 3, 5}};
    int placed = 0, tries = 0;
    // Proposes random spots and drops those that fail a test. The cap on tries ends the loop on a
    // crowded page, which then has fewer than 26 details.
    while (placed < 26 && tries < 4000) {
        ++tries;
        const double x = rng.Range(40, W - 40), y = rng.Range(120, H - 40);
        const int kind = kinds[(page - 1) % kPages][rng.Next() % 4];
        const double size = kind <= 2 ? rng.Range(90, 130) : rng.Range(40, 70);
        // Measured horizontally, and wider for larger details: size 100 must stand 145 from the
        // centre line.
        if (std::abs(x - TrailX(page, y)) < 110 + size * 0.35) continue;
        if (!clearOfFeatures(x, y, size * 0.5)) continue;
        // Middles must be at least half the summed sizes apart, so details of size 100 and 60 need
        // 80 between them.
        bool crowded = false;
        for (const Detail& d : details)
            // Compare the middles of the pictures: a tree rises well above its base point.
            if (std::hypot(d.x - x, (d.y - d.size * 0.5) - (y - size * 0.5)) < (d.size + size) * 0.5)
                crowded = true;
        if (crowded) continue;
        details.push_back({x, y, kind, size});
        ++placed;
    }
    std::sort(details.begin(), details.end(), [](const Detail& a, const Detail& b) { return a.y < b.y; });
    const Rgba petals[] = {C(0xFF8FB5), C(0xFFFFFF), C(0xFFC93C), C(0xA774E6)};
    for (const Detail& d : details) {
        switch (d.kind) {
            case 0:
                S::RoundTree(p, d.x, d.y, d.size, C(0x5FB548), C(0x8E5A2B));
                break;
            case 1:
                S::Bush(p, d.x, d.y, d.size, C(0x64B84A));
                break;
            case 2:
                S::Pine(p, d.x, d.y, d.size * 1.1, C(0x3F9A5A), C(0x8E5A2B), false);
                break;
            case 3:
                // The colour comes from the position, which costs no random draw. Details have x
                // of at least 40, so the index cannot be negative.
                S::FlowerDots(p, d.x, d.y, d.size, petals[static_cast<int>(d.x) % 4]);
                break;
            case 4:
                S::Rock(p, d.x, d.y, d.size);
                break;
            case 5: {
                S::RoundTree(p, d.x, d.y, d.size, C(0x5FB548), C(0x8E5A2B));
                for (int i = 0; i < 4; ++i) {
                    // Four fruits at 0.24 and 0.08 of the size to either side, alternating between
                    // heights 0.62 and 0.80.
                    p.Circle(d.x + (i - 1.5) * d.size * 0.16, d.y - d.size * (0.62 + (i % 2) * 0.18),
                             d.size * 0.05);
                    p.Fill(C(0xE8473C));
                }
                break;
            }
            default:
                S::Rock(p, d.x, d.y, d.size * 0.8);
                break;
        }
    }
    // Sixty attempts, not sixty tufts: a spot within 60 of the trail's line or inside a keep-out
    // area is skipped without a retry.
    for (int i = 0; i < 60; ++i) {
        const double x = rng.Range(10, W - 10), y = rng.Range(30, H - 10);
        if (std::abs(x - TrailX(page, y)) < 60 || !clearOfFeatures(x, y, 0)) continue;
        S::GrassTuft(p, x, y, rng.Range(10, 18), C(0x6FB24C));
    }
}

}  // namespace artgen
