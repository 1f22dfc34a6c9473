/*
 * Paints the bigger pictures straight onto the Painter handed in, back to front, so later shapes
 * hide the joins of earlier ones. Sizes come from the Painter's width and height, or from a fixed
 * design box that is scaled, as in DrawChest and PiggyBank. Solid gives parts a shared look, and
 * IconArt supplies coins, sparkles and other small motifs. A praise badge takes two steps:
 * PraiseSize measures the word so a surface can be made, then Praise draws on it. Ring shapes
 * leave the even-odd fill rule on the context, so their users set winding again.
 */
#include "tools/artgen/GameArt.h"

#include <cairo.h>

#include <cmath>

#include "tools/artgen/IconArt.h"
#include "tools/artgen/PanelArt.h"

namespace artgen {

namespace {

using P = Palette;
constexpr double kPi = 3.14159265358979323846;

// Fills the shape and then runs it again to lay the path for the outline, so a shape must build
// the same path on each call. y0 and y1 are the top and bottom of the shading.
void Solid(Painter& p, const Painter::Shape& shape, P::Hue hue, double y0, double y1, double outline = 3) {
    p.Body(shape, hue.face, hue.deep, 0, y0, y1);
    shape(p);
    p.Stroke(hue.deep, outline);
}

// Ranks count from 1, so rank 7 takes index 6, gold. Rank 8 would wrap to green, but rank 0 would
// give index -1, so callers must pass at least 1.
P::Hue PraiseHue(int rank) {
    const P::Hue hues[] = {P::kGreen, P::kTeal, P::kBlue, P::kPurple, P::kPink, P::kOrange, P::kGold};
    return hues[(rank - 1) % 7];
}

// Shared by PraiseSize and Praise so the measured and the drawn word agree; it runs from 41 at
// rank 1 to 59 at rank 7.
double PraiseFont(int rank) {
    return 38 + rank * 3;
}

// A chest drawn in a 180 x 160 design box placed at (ox, oy) with scale k.
void DrawChest(Painter& p, double ox, double oy, double k, P::Hue wood, P::Hue bands, bool open,
               bool themeInside) {
    // From here on coordinates are in the design box, until the Restore at the end drops the move
    // and scale. The parts go back to front: raised lid, glow and contents, box, closed lid,
    // bands, lock.
    p.Save();
    cairo_translate(p.Cr(), ox, oy);
    cairo_scale(p.Cr(), k, k);
    cairo_t* cr = p.Cr();
    auto body = [](Painter& q) { q.RoundedRect(22, 74, 136, 72, 10); };
    p.SoftShadow(body, 0, 5, 10, P::kShadow);
    if (open) {
        // The lid stands open behind the box, its inside facing us.
        auto lid = [](Painter& q) {
            cairo_t* c = q.Cr();
            cairo_new_path(c);
            cairo_move_to(c, 26, 74);
            cairo_line_to(c, 14, 16);
            cairo_curve_to(c, 60, 2, 120, 2, 166, 16);
            cairo_line_to(c, 154, 74);
            cairo_close_path(c);
        };
        // The deep shade serves as the face here, so the inside of the lid looks darker than the
        // front of the box.
        Solid(p, lid, {wood.deep, wood.deep.Darker(0.3)}, 8, 74);
        // The straps lean outwards with the lid: the left one runs from x 32 at the top to 42 at
        // the rim, the right one from 134 to 124.
        for (double x : {40.0, 126.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + (x < 90 ? -8 : 8), 12);
            cairo_line_to(cr, x + (x < 90 ? 2 : -2), 74);
            p.Stroke(bands.deep, 12);
        }
        // The glow of what is inside.
        p.Ellipse(90, 74, 80, 44);
        p.FillRadial(P::kGold.face.Lighter(0.6).Alpha(0.95), P::kGold.face.Alpha(0), 90, 74, 80);
        if (themeInside) {
            IconArt::ThemePalette(p, 90, 62, 70);
            IconArt::Sparkle(p, 44, 40, 24, P::kWhite);
            IconArt::Sparkle(p, 140, 46, 18, P::kWhite);
        } else {
            // The box painted below starts at y 74 and covers the lower part of these coins, so
            // they seem to lie inside it.
            const double coins[][2] = {{52, 74}, {128, 74}, {70, 64}, {110, 64}, {90, 56}, {90, 76}};
            for (auto& c : coins) IconArt::Coin(p, c[0], c[1], 34);
            IconArt::Sparkle(p, 50, 40, 22, P::kWhite);
            IconArt::Sparkle(p, 134, 36, 16, P::kWhite);
        }
    }
    p.Body(body, wood.face, wood.deep, 0, 74, 146);
    body(p);
    p.Stroke(wood.deep, 3);
    for (double y : {98.0, 122.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 26, y);
        cairo_line_to(cr, 154, y);
        p.Stroke(wood.deep.Alpha(0.5), 2.5);
    }
    if (!open) {
        auto lid = [](Painter& q) {
            cairo_t* c = q.Cr();
            cairo_new_path(c);
            cairo_move_to(c, 18, 80);
            cairo_line_to(c, 18, 58);
            cairo_curve_to(c, 18, 18, 162, 18, 162, 58);
            cairo_line_to(c, 162, 80);
            cairo_close_path(c);
        };
        Solid(p, lid, wood, 26, 80);
    }
    // Metal bands and the lock plate.
    const double bandTop = open ? 74 : 30;
    // Closed, the bands run over the lid from y 30 and are 116 high; open, they start at the rim
    // and are 72 high.
    for (double x : {40.0, 126.0}) {
        auto band = [x, bandTop](Painter& q) { q.RoundedRect(x - 7, bandTop, 14, 146 - bandTop, 4); };
        Solid(p, band, bands, bandTop, 146, 2);
    }
    Solid(
        p, [](Painter& q) { q.RoundedRect(14, 70, 152, 14, 5); }, bands, 70, 84, 2);
    auto plate = [](Painter& q) { q.RoundedRect(76, 70, 28, 34, 7); };
    Solid(p, plate, bands, 70, 104, 2);
    p.Circle(90, 84, 5);
    p.Fill(bands.deep.Darker(0.4));
    p.RoundedRect(88, 86, 4, 10, 2);
    p.Fill(bands.deep.Darker(0.4));
    p.Restore();
}

}  // namespace

// The radius comes from the width alone, so the picture should be square. Light is built up in
// layers: an off-centre radial shade, a bounce from below, a gloss, a bright spot and last the
// rim.
void GameArt::Ball(Painter& p, Palette::Hue hue) {
    const double cx = p.Width() / 2, cy = p.Height() / 2, r = p.Width() / 2 - 3;
    cairo_t* cr = p.Cr();
    p.Circle(cx, cy, r);
    // The small start circle sits up and to the left, which puts the highlight there; the plain
    // hue is reached at 0.65 and the deep one at the edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
    const Rgba hi = hue.face.Lighter(0.55), mid = hue.face, edge = hue.deep;
    cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.65, mid.r, mid.g, mid.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Light bounced up from below, then the gloss and its bright spot.
    p.Save();
    // The bounce ellipse reaches 1.25 r below the centre, so without the clip it would spill
    // outside the ball.
    p.Clip([=](Painter& q) { q.Circle(cx, cy, r); });
    p.Ellipse(cx, cy + r * 0.95, r * 0.75, r * 0.3);
    p.FillRadial(hue.face.Lighter(0.5).Alpha(0.5), hue.face.Alpha(0), cx, cy + r * 0.95, r * 0.75);
    p.Restore();
    p.Ellipse(cx - r * 0.08, cy - r * 0.52, r * 0.58, r * 0.32);
    p.FillVertical({1, 1, 1, 0.6}, {1, 1, 1, 0.05}, cy - r * 0.84, cy - r * 0.2);
    p.Circle(cx - r * 0.42, cy - r * 0.46, r * 0.09);
    p.Fill({1, 1, 1, 0.8});
    // A 3-wide line centred 1.5 inside the edge ends exactly at r, so the rim adds nothing to the
    // ball's size.
    p.Circle(cx, cy, r - 1.5);
    p.Stroke(hue.deep, 3);
}

void GameArt::HintRing(Painter& p) {
    const double cx = p.Width() / 2, cy = p.Height() / 2, r = p.Width() / 2 - 14;
    // Two circles 10 apart under the even-odd rule fill only the band between them. With no offset
    // and a gold colour, the shadow below becomes a glow.
    auto ring = [=](Painter& q) {
        cairo_set_fill_rule(q.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
        q.Circle(cx, cy, r + 5);
        q.AddCircle(cx, cy, r - 5);
    };
    p.SoftShadow(ring, 0, 0, 12, P::kGold.face);
    ring(p);
    p.FillVertical(P::kGold.face.Lighter(0.6), P::kGold.face, cy - r, cy + r);
    cairo_set_fill_rule(p.Cr(), CAIRO_FILL_RULE_WINDING);
    p.Circle(cx, cy, r + 5);
    p.Stroke(P::kGold.deep, 2);
    p.Circle(cx, cy, r - 5);
    p.Stroke(P::kGold.deep, 2);
    for (int i = 0; i < 4; ++i) {
        const double a = -kPi / 4 + i * kPi / 2;
        IconArt::Sparkle(p, cx + r * std::cos(a), cy + r * std::sin(a), i % 2 ? 16 : 24, P::kWhite);
    }
}

void GameArt::SelectRing(Painter& p) {
    const double cx = p.Width() / 2, cy = p.Height() / 2, outer = p.Width() / 2 - 6;
    constexpr double kWhite = 3, kDark = 9;
    auto band = [=](double from, double to) {
        return [=](Painter& q) {
            cairo_set_fill_rule(q.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
            q.Circle(cx, cy, from);
            q.AddCircle(cx, cy, to);
        };
    };
    // Lifted off the pile: a shadow falls below the ring.
    p.SoftShadow(band(outer, outer - 2 * kWhite - kDark), 0, 5, 6, Rgba::Hex(0x000000, 0.45));
    // White goes down 15 wide and dark 9 wide on top, 3 in from the edge. At width 100 white spans
    // radius 44 to 29 and dark 41 to 32, so 3 of white shows on both sides.
    band(outer, outer - 2 * kWhite - kDark)(p);
    p.Fill(Rgba::Hex(0xFFFFFF));
    band(outer - kWhite, outer - kWhite - kDark)(p);
    p.Fill(Rgba::Hex(0x2B1D16));
    cairo_set_fill_rule(p.Cr(), CAIRO_FILL_RULE_WINDING);
}

std::string_view GameArt::PraiseWord(int rank) {
    static constexpr std::string_view kWords[] = {"Good",    "Great",     "Super",       "Excellent",
                                                  "Amazing", "Fantastic", "Unbelievable"};
    return kWords[(rank - 1) % 7];
}

std::pair<int, int> GameArt::PraiseSize(int rank) {
    // The scratch surface only gives the Painter something to measure on. The inner scope ends
    // that Painter before its surface is destroyed.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    double textWidth;
    {
        Painter p(scratch);
        textWidth = p.TextWidth(PraiseWord(rank), PraiseFont(rank));
    }
    cairo_surface_destroy(scratch);
    const double font = PraiseFont(rank);
    // Rounding up keeps fractions from clipping the pill. At rank 1, with font 41, the word gets
    // 61.5 of extra width and the body 77.9 of height, before padding.
    const int w = static_cast<int>(std::ceil(textWidth + font * 1.5 + 2 * PanelArt::kPad));
    const int h = static_cast<int>(std::ceil(font * 1.9 + PanelArt::kPad + PanelArt::kPadBottom));
    return {w, h};
}

void GameArt::Praise(Painter& p, int rank) {
    const double font = PraiseFont(rank);
    const P::Hue hue = PraiseHue(rank);
    const double x = PanelArt::kPad, y = PanelArt::kPad;
    // Takes the padding off again, so the pill is the word plus 1.5 font sizes wide, up to
    // rounding, if the surface came from PraiseSize.
    const double w = p.Width() - 2 * PanelArt::kPad,
                 h = p.Height() - PanelArt::kPad - PanelArt::kPadBottom - 6;
    auto pill = [=](Painter& q) { q.RoundedRect(x, y, w, h, h / 2); };
    p.SoftShadow(pill, 0, 10, 10, P::kShadow);
    p.Body(pill, hue.face, hue.deep, 6, y, y + h);
    p.RoundedRect(x + 5, y + 5, w - 10, h - 10, h / 2 - 5);
    p.Stroke(P::kWhite.Alpha(0.9), 4);
    const Rgba outline = rank == 7 ? P::kCoral.deep : hue.deep.Darker(0.15);
    p.Text(PraiseWord(rank), p.Width() / 2, y + h / 2 + 2, font, P::kWhite, outline, font * 0.08);
    if (rank >= 4) {
        IconArt::Sparkle(p, x + h * 0.32, y + h * 0.22, font * 0.45, P::kWhite);
        IconArt::Sparkle(p, x + w - h * 0.3, y + h * 0.78, font * 0.35, P::kWhite);
    }
}

void GameArt::Chest(Painter& p, Palette::Hue wood, Palette::Hue bands, bool open, bool themeInside) {
    // Scales by width only: a 360-wide picture gives 2 and needs 320 of height to hold the 180 x
    // 160 box.
    DrawChest(p, 0, 0, p.Width() / 180.0, wood, bands, open, themeInside);
}

void GameArt::PiggyBank(Painter& p) {
    // Coordinates below assume a box 240 wide. Legs and tail are painted before the body, which
    // hides where they join it.
    const double k = p.Width() / 240.0;
    p.Save();
    cairo_scale(p.Cr(), k, k);
    cairo_t* cr = p.Cr();
    auto body = [](Painter& q) { q.Ellipse(124, 108, 88, 68); };
    p.SoftShadow([](Painter& q) { q.Ellipse(124, 176, 84, 12); }, 0, 0, 8, P::kShadow);
    for (double x : {72.0, 100.0, 150.0, 176.0}) {
        auto leg = [x](Painter& q) { q.RoundedRect(x - 13, 150, 26, 34, 10); };
        Solid(p, leg, x == 100.0 || x == 176.0 ? P::Hue{P::kPink.face.Darker(0.06), P::kPink.deep} : P::kPink,
              150, 184);
    }
    // The curly tail.
    cairo_new_path(cr);
    cairo_move_to(cr, 208, 100);
    cairo_curve_to(cr, 232, 96, 232, 72, 218, 74);
    cairo_curve_to(cr, 206, 76, 212, 92, 224, 88);
    p.Stroke(P::kPink.deep, 6);
    Solid(p, body, P::kPink, 40, 176);
    auto ear = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, 74, 58);
        cairo_line_to(c, 86, 20);
        cairo_line_to(c, 112, 50);
        cairo_close_path(c);
    };
    Solid(p, ear, P::kPink, 20, 58);
    auto snout = [](Painter& q) { q.Ellipse(42, 112, 22, 26); };
    Solid(p, snout, {P::kPink.face.Darker(0.05), P::kPink.deep}, 86, 138);
    for (double y : {102.0, 122.0}) {
        p.Ellipse(40, y, 5, 7);
        p.Fill(P::kPink.deep.Darker(0.3));
    }
    p.Circle(80, 88, 8);
    p.Fill(P::kInk);
    p.Circle(77, 85, 2.5);
    p.Fill(P::kWhite);
    p.Ellipse(86, 126, 14, 9);
    p.Fill(P::kCoral.face.Alpha(0.35));
    // The coin slot with a coin going in.
    p.RoundedRect(112, 42, 44, 9, 4.5);
    p.Fill(P::kPink.deep.Darker(0.25));
    p.Save();
    // Cuts the coin at y 47, inside the slot's 42 to 51, so it looks partly swallowed. The first
    // Restore drops this clip, the second the scale.
    p.Clip([](Painter& q) { q.RoundedRect(0, 0, 240, 47, 0); });
    IconArt::Coin(p, 134, 30, 40);
    p.Restore();
    p.Restore();
}

void GameArt::Wheel(Painter& p) {
    const double c = p.Width() / 2, k = p.Width() / 480.0;
    const double rim = 232 * k, bulbs = 217 * k, face = 200 * k;
    auto disc = [=](Painter& q) { q.Circle(c, c, rim); };
    p.SoftShadow(disc, 0, 4, 10, P::kShadow);
    disc(p);
    p.FillVertical(P::kCoral.face, P::kCoral.deep, c - rim, c + rim);
    for (int i = 0; i < 16; ++i) {
        const double a = -kPi / 2 + i * kPi / 8;
        const double x = c + bulbs * std::cos(a), y = c + bulbs * std::sin(a);
        p.Circle(x, y, 7 * k);
        p.FillRadial(P::kWhite, i % 2 ? P::kGold.face : P::kCream, x - 2 * k, y - 2 * k, 7 * k);
    }
    const P::Hue hues[] = {P::kCoral,  P::kGold,   P::kGreen, P::kBlue,
                           P::kPurple, P::kOrange, P::kTeal,  P::kPink};
    cairo_t* cr = p.Cr();
    // Cairo counts angles from the right, hence the -90. Sector s covers 7.5 + 45 s to 52.5 + 45 s
    // degrees from the top, so s = 0 is centred on 30.
    for (int s = 0; s < 8; ++s) {
        // Clockwise from the top, as the stop angles count.
        const double from = (7.5 + 45 * s - 90) * kPi / 180, to = from + kPi / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, face, from, to);
        cairo_close_path(cr);
        p.FillRadial(hues[s].face.Lighter(0.75), hues[s].face.Lighter(0.3), c, c, face);
    }
    // The dividers need their own pass; drawn along with the sectors, each would be half covered
    // by a neighbour painted later.
    for (int s = 0; s < 8; ++s) {
        const double a = (7.5 + 45 * s - 90) * kPi / 180;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + face * std::cos(a), c + face * std::sin(a));
        p.Stroke(P::kWhite, 4 * k);
    }
    p.Circle(c, c, face);
    p.Stroke(P::kCoral.deep, 5 * k);
    p.Gloss([=](Painter& q) { q.Circle(c, c, face); }, c - face, c, 0.25);
}

void GameArt::WheelPointer(Painter& p) {
    const double w = p.Width();
    auto drop = [w](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        const double r = w / 2 - 10, cy = r + 6;
        // The arc sweeps 259 degrees over the top and leaves the bottom open; the lines to the tip
        // and back close it into a drop.
        cairo_arc(c, w / 2, cy, r, kPi * 0.78, kPi * 2.22);
        cairo_line_to(c, w / 2, q.Height() - 12);
        cairo_close_path(c);
    };
    p.SoftShadow(drop, 0, 4, 8, P::kShadow);
    Solid(p, drop, P::kCoral, 6, p.Height() - 12, 3);
    // Same radius as inside the drop's shape. At width 80 it is 30, so the gold dot is centred at
    // y 36 with radius 12.6.
    const double r = w / 2 - 10;
    Solid(
        p, [=](Painter& q) { q.Circle(w / 2, r + 6, r * 0.42); }, P::kGold, r * 0.58 + 6, r * 1.42 + 6, 2.5);
}

void GameArt::WheelHub(Painter& p) {
    const double c = p.Width() / 2, r = c - 8;
    auto disc = [=](Painter& q) { q.Circle(c, c, r); };
    p.SoftShadow(disc, 0, 4, 8, P::kShadow);
    Solid(p, disc, P::kGold, c - r, c + r, 4);
    p.Circle(c, c, r * 0.78);
    p.Stroke(P::kWhite.Alpha(0.6), 3);
    auto star = [=](Painter& q) { q.Star(c, c + 2, r * 0.5, r * 0.22, 5); };
    Solid(p, star, P::kOrange, c - r * 0.5, c + r * 0.5, 2.5);
}

void GameArt::WheelSector(Painter& p, bool lit) {
    const double w = p.Width(), h = p.Height();
    // The tip sits 6 above the bottom and the arc tops out at y 6. The wedge is about 0.77 of the
    // radius wide, so a 212-high picture needs some 153 plus margins.
    const double radius = h - 12, tipY = h - 6;
    auto wedge = [=](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, w / 2, tipY);
        cairo_arc(c, w / 2, tipY, radius, -kPi / 2 - kPi / 8, -kPi / 2 + kPi / 8);
        cairo_close_path(c);
    };
    if (lit) {
        p.SoftShadow(wedge, 0, 0, 10, P::kGold.face);
        wedge(p);
        // The closing true keeps the wedge's path for the Stroke, which lays none of its own.
        p.FillRadial(P::kWhite.Alpha(0.9), P::kGold.face.Alpha(0.75), w / 2, tipY, radius, true);
        p.Stroke(P::kWhite, 4);
    } else {
        wedge(p);
        p.FillRadial(P::kWhite.Alpha(0.95), P::kCream.Alpha(0.95), w / 2, tipY, radius, true);
        p.Stroke(P::kCreamDeep, 3);
    }
}

void GameArt::GiftPack(Painter& p) {
    const double c = p.Width() / 2;
    IconArt::LightBurst(p, c, c, p.Width());
    IconArt::GiftBox(p, c, c + 6, p.Width() * 0.7, P::kCoral, P::kGold);
    IconArt::Sparkle(p, c - p.Width() * 0.3, c - p.Width() * 0.25, 26, P::kWhite);
    IconArt::Sparkle(p, c + p.Width() * 0.32, c - p.Width() * 0.12, 18, P::kWhite);
}

void GameArt::PictureFrame(Painter& p) {
    const double w = p.Width(), h = p.Height();
    auto frame = [=](Painter& q) { q.RoundedRect(4, 4, w - 8, h - 10, 14); };
    p.SoftShadow(frame, 0, 3, 6, P::kShadow);
    Solid(p, frame, P::kGold, 4, h - 6, 2.5);
    p.RoundedRect(12, 12, w - 24, h - 26, 8);
    p.FillVertical(P::kCreamDeep, P::kWhite, 12, h - 14, true);
    p.Stroke(P::kGold.deep, 2);
}

void GameArt::Burst(Painter& p, Palette::Hue hue) {
    const double c = p.Width() / 2, r = c - 6;
    auto star = [=](Painter& q) { q.Star(c, c, r, r * 0.82, 16); };
    p.SoftShadow(star, 0, 3, 6, P::kShadow);
    Solid(p, star, hue, c - r, c + r, 2.5);
    p.Circle(c, c, r * 0.7);
    p.Stroke(P::kWhite.Alpha(0.8), 3);
}

void GameArt::NewBadge(Painter& p) {
    PanelArt::Pill(p, P::kGreen.face, P::kWhite, 3, true);
    // Centres the word between the top and bottom padding rather than in the whole picture; the
    // two middles differ once the paddings do.
    p.Text("NEW", p.Width() / 2, (p.Height() - PanelArt::kPadBottom + PanelArt::kPad) / 2, p.Height() * 0.42,
           P::kWhite, P::kGreen.deep, 2);
}

// Sizes 1 to 4 have their own picture; any other value falls to the gold-banded chest.
void GameArt::StoreCoins(Painter& p, int size) {
    const double w = p.Width(), h = p.Height();
    switch (size) {
        case 1:
            IconArt::CoinPile(p, w / 2, h / 2, h * 0.8);
            break;
        case 2: {
            // A pouch tied at the neck, coins in front.
            auto pouch = [=](Painter& q) {
                cairo_t* c = q.Cr();
                cairo_new_path(c);
                cairo_move_to(c, w / 2 - 18, h * 0.28);
                cairo_curve_to(c, w / 2 - 60, h * 0.45, w / 2 - 56, h * 0.9, w / 2, h * 0.9);
                cairo_curve_to(c, w / 2 + 56, h * 0.9, w / 2 + 60, h * 0.45, w / 2 + 18, h * 0.28);
                cairo_close_path(c);
            };
            p.SoftShadow(pouch, 0, 3, 6, P::kShadow);
            Solid(p, pouch, P::kWood, h * 0.28, h * 0.9);
            Solid(
                p, [=](Painter& q) { q.RoundedRect(w / 2 - 24, h * 0.18, 48, 16, 8); }, P::kWood, h * 0.18,
                h * 0.18 + 16);
            Solid(
                p, [=](Painter& q) { q.RoundedRect(w / 2 - 20, h * 0.3, 40, 7, 3.5); }, P::kCoral, h * 0.3,
                h * 0.3 + 7, 2);
            IconArt::Coin(p, w / 2, h * 0.62, 36);
            IconArt::Coin(p, w / 2 + 40, h * 0.78, 32);
            IconArt::Coin(p, w / 2 - 40, h * 0.8, 30);
            break;
        }
        case 3: {
            // Each row starts with a height fraction and a coin count, listed top down so lower
            // coins overlap upper ones.
            const double rows[][3] = {{0.34, 1, 0}, {0.5, 2, 0}, {0.66, 3, 0}, {0.8, 4, 0}};
            for (auto& row : rows) {
                // Offsets are centred on the row: four coins sit at -45, -15, 15 and 45.
                const int n = static_cast<int>(row[1]);
                for (int i = 0; i < n; ++i)
                    IconArt::Coin(p, w / 2 + (i - (n - 1) / 2.0) * 30, h * row[0], 36);
            }
            break;
        }
        case 4:
            // At 0.74 the 180-wide chest is 133 wide, so starting 66 left of the middle centres
            // it.
            DrawChest(p, w / 2 - 66, h / 2 - 64, 0.74, P::kWood, P::kGrey, true, false);
            break;
        default:
            DrawChest(p, w / 2 - 68, h / 2 - 66, 0.76, P::kWood, P::kGold, true, false);
            IconArt::Coin(p, w / 2 - 56, h * 0.82, 30);
            IconArt::Coin(p, w / 2 + 58, h * 0.84, 28);
            IconArt::Sparkle(p, w / 2 + 52, h * 0.2, 24, P::kWhite);
            break;
    }
}

void GameArt::StoreHints(Painter& p) {
    const double w = p.Width(), h = p.Height();
    IconArt::Bulb(p, w / 2 - 30, h / 2, h * 0.72);
    IconArt::BallHint(p, w / 2 + 34, h / 2 + 8, h * 0.62);
}

void GameArt::StoreFree(Painter& p) {
    const double w = p.Width(), h = p.Height();
    IconArt::CoinPile(p, w / 2 - 8, h / 2, h * 0.74);
    // Drawn last so the camera lies over the coins where the two meet.
    IconArt::Video(p, w / 2 + 44, h * 0.7, h * 0.4);
}

}  // namespace artgen
