/*
 * Paints the small icons around a given centre on whatever the Painter already holds, so they can
 * be stacked or used inside larger pictures. Local maps a 100-unit box onto the icon for as long
 * as it lives, and Solid, Shadow and Line then work in those units. Sparkle, LightBurst and
 * CoinPile stay in the caller's units, and CheckBadge, which takes a radius, mixes both. Since
 * Local adds to the transform already in force, icons may draw other icons, as Calendar does with
 * Check. Parts go down back to front, and that order hides their joins.
 */
#include "tools/artgen/IconArt.h"

#include <cairo.h>

#include <cmath>

namespace artgen {

namespace {

using P = Palette;
constexpr double kPi = 3.14159265358979323846;

// Draws in a 100 x 100 box centred on the origin, scaled to the icon's size.
class Local {
public:
    // Saves first, so the destructor's Restore undoes the move and scale on each way out of the
    // method. With s = 50 a length of 46 comes out as 23. It must be a named variable: an unnamed
    // one would restore at once.
    Local(Painter& p, double cx, double cy, double s) : p_(p) {
        p_.Save();
        cairo_translate(p_.Cr(), cx, cy);
        cairo_scale(p_.Cr(), s / 100, s / 100);
    }
    ~Local() { p_.Restore(); }

private:
    Painter& p_;
};

// A glossy filled shape with a deep outline: the look of every icon part.
void Solid(Painter& p, const Painter::Shape& shape, P::Hue hue, double y0, double y1, double outline = 3) {
    // Body fills, then the shape runs again to lay a path for the outline, so a shape must be
    // repeatable.
    p.Body(shape, hue.face, hue.deep, 0, y0, y1);
    shape(p);
    p.Stroke(hue.deep, outline);
}

void Shadow(Painter& p, const Painter::Shape& shape) {
    p.SoftShadow(shape, 0, 3, 6, P::kShadow);
}

// Only lays the path, dropping any earlier one; the caller strokes it before the next Line.
void Line(Painter& p, double x0, double y0, double x1, double y1) {
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), x0, y0);
    cairo_line_to(p.Cr(), x1, y1);
}

}  // namespace

void IconArt::Coin(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    // The dark rim sits 4 below the face drawn next, so its lower edge shows as the coin's
    // thickness.
    auto rim = [](Painter& q) { q.Circle(0, 2, 46); };
    Shadow(p, rim);
    rim(p);
    p.Fill(P::kGold.deep);
    p.Circle(0, -2, 46);
    p.FillVertical(P::kGold.face.Lighter(0.35), P::kGold.face, -48, 44);
    p.Circle(0, -2, 34);
    // Dark at the top and light at the bottom, the reverse of the face, which makes the middle
    // look sunken. The closing true keeps the circle for the Stroke after it.
    p.FillVertical(P::kGold.deep.Lighter(0.15), P::kGold.face.Lighter(0.2), -36, 32, true);
    p.Stroke(P::kGold.deep, 3);
    p.Star(0, -2, 22, 10, 5);
    p.FillVertical(P::kGold.face.Lighter(0.6), P::kGold.face, -24, 20, true);
    p.Stroke(P::kGold.deep, 2.5);
    p.Gloss([](Painter& q) { q.Circle(0, -2, 46); }, -48, -8, 0.45);
}

void IconArt::CoinPile(Painter& p, double cx, double cy, double s) {
    const double c = s * 0.5;
    // Order sets the overlap: two coins behind, the slightly larger one above them, and the front
    // one last.
    Coin(p, cx - s * 0.2, cy + s * 0.14, c);
    Coin(p, cx + s * 0.22, cy + s * 0.16, c);
    Coin(p, cx - s * 0.02, cy - s * 0.08, c * 1.08);
    Coin(p, cx + s * 0.02, cy + s * 0.24, c);
}

void IconArt::Bulb(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    cairo_t* cr = p.Cr();
    // Rays.
    for (int i = 0; i < 7; ++i) {
        // Seven rays 30 degrees apart, from the left over the top to the right, around a point
        // near the middle of the glass.
        const double a = kPi + i * kPi / 6;
        Line(p, 40 * std::cos(a), -12 + 40 * std::sin(a), 48 * std::cos(a), -12 + 48 * std::sin(a));
        p.Stroke(P::kGold.face, 5);
    }
    auto glass = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        // The arc leaves a gap at the bottom; the curves run from its right end down to the neck
        // and back up to about (-24, 4), where it began.
        cairo_arc(c, 0, -14, 30, kPi * 0.8, kPi * 2.2);
        cairo_curve_to(c, 22, 12, 14, 18, 14, 26);
        cairo_line_to(c, -14, 26);
        cairo_curve_to(c, -14, 18, -22, 12, -24, 4);
        cairo_close_path(c);
    };
    Shadow(p, glass);
    p.SoftShadow(glass, 0, 0, 14, P::kGold.face.Alpha(0.8));
    Solid(p, glass, P::kGold, -44, 26);
    // The glowing filament.
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 18);
    cairo_line_to(cr, -8, 0);
    cairo_curve_to(cr, -8, -10, 8, -10, 8, 0);
    cairo_line_to(cr, 8, 18);
    p.Stroke(P::kOrange.deep, 3);
    auto base = [](Painter& q) { q.RoundedRect(-15, 24, 30, 20, 6); };
    Solid(p, base, P::kGrey, 24, 44, 2.5);
    Line(p, -14, 31, 14, 31);
    p.Stroke(P::kGrey.deep, 2.5);
    Line(p, -14, 37, 14, 37);
    p.Stroke(P::kGrey.deep, 2.5);
}

void IconArt::BallHint(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto ball = [](Painter& q) { q.Circle(-4, 4, 34); };
    Shadow(p, ball);
    Solid(p, ball, P::kPurple, -30, 38);
    p.Text("A", -4, 4, 36, P::kWhite, P::kPurple.deep, 2);
    // The hint ring and a twinkle.
    p.Circle(-4, 4, 42);
    // A 9-wide dark line under a 5-wide light one leaves 2 of edge on both sides. Its inner edge
    // at 37.5 clears the ball's outline, which ends at 35.5.
    p.Stroke(P::kGold.deep, 9);
    p.Circle(-4, 4, 42);
    p.Stroke(P::kGold.face, 5);
    Sparkle(p, 32, -32, 34, P::kGold.face.Lighter(0.3));
}

void IconArt::ThemePalette(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto board = [](Painter& q) {
        cairo_t* c = q.Cr();
        // Even-odd turns the circle added at the end into a thumb hole rather than more board;
        // winding is put back once the board is painted.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(c);
        cairo_move_to(c, 0, -42);
        cairo_curve_to(c, 34, -42, 48, -18, 46, 4);
        cairo_curve_to(c, 44, 26, 22, 24, 16, 30);
        cairo_curve_to(c, 10, 38, 18, 44, 4, 44);
        cairo_curve_to(c, -30, 44, -48, 22, -48, 0);
        cairo_curve_to(c, -48, -24, -28, -42, 0, -42);
        cairo_close_path(c);
        q.AddCircle(18, 14, 8);
    };
    Shadow(p, board);
    Solid(p, board, P::kWood, -42, 44);
    cairo_set_fill_rule(p.Cr(), CAIRO_FILL_RULE_WINDING);
    const P::Hue dots[] = {P::kCoral, P::kGold, P::kGreen, P::kBlue, P::kPurple};
    const double pos[][2] = {{-26, 10}, {-28, -14}, {-8, -28}, {16, -26}, {30, -8}};
    for (int i = 0; i < 5; ++i) {
        const double x = pos[i][0], y = pos[i][1];
        Solid(
            p, [x, y](Painter& q) { q.Circle(x, y, 9); }, dots[i], y - 9, y + 9, 2);
    }
}

void IconArt::Refresh(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    cairo_t* cr = p.Cr();
    for (int k = 0; k < 2; ++k) {
        // Two arcs half a turn apart, each 0.35 radians short at both ends. The gap of 0.7 is
        // about 21 units at radius 30, enough for the arrow head, which reaches 18 ahead.
        const double a0 = k * kPi + 0.35, a1 = k * kPi + kPi - 0.35;
        auto arc = [a0, a1](Painter& q) {
            cairo_t* c = q.Cr();
            cairo_new_path(c);
            cairo_arc(c, 0, 0, 38, a0, a1);
            cairo_arc_negative(c, 0, 0, 22, a1, a0);
            cairo_close_path(c);
            // The arrow head at the end of the arc.
            const double hx = 30 * std::cos(a1), hy = 30 * std::sin(a1);
            // t is the direction of growing angle, clockwise on screen, and n points outwards: the
            // head spreads 20 to either side of the band's middle and has its tip along t.
            const double tx = -std::sin(a1), ty = std::cos(a1);
            const double nx = std::cos(a1), ny = std::sin(a1);
            cairo_move_to(c, hx + nx * 20, hy + ny * 20);
            cairo_line_to(c, hx + tx * 18, hy + ty * 18);
            cairo_line_to(c, hx - nx * 20, hy - ny * 20);
            cairo_close_path(c);
        };
        Shadow(p, arc);
        Solid(p, arc, P::kGreen, -42, 42, 2.5);
    }
    (void)cr;
}

void IconArt::Gear(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto gear = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(c);
        const int teeth = 8;
        // Four points make a tooth, two at radius 44 and two at 32, so 32 points close the wheel.
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = i * 2 * kPi / (teeth * 4);
            const double r = (i % 4 == 0 || i % 4 == 1) ? 44 : 32;
            const double x = r * std::cos(a + kPi / 32), y = r * std::sin(a + kPi / 32);
            i == 0 ? cairo_move_to(c, x, y) : cairo_line_to(c, x, y);
        }
        cairo_close_path(c);
        q.AddCircle(0, 0, 14);
    };
    Shadow(p, gear);
    Solid(p, gear, P::kGrey, -44, 44);
    cairo_set_fill_rule(p.Cr(), CAIRO_FILL_RULE_WINDING);
}

void IconArt::Home(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto walls = [](Painter& q) { q.RoundedRect(-30, -6, 60, 46, 6); };
    auto roof = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, -46, 2);
        cairo_line_to(c, 0, -40);
        cairo_line_to(c, 46, 2);
        cairo_close_path(c);
    };
    Shadow(p, walls);
    Solid(p, walls, {P::kCream, P::kWood.deep}, -6, 40);
    Shadow(p, roof);
    // Goes over the walls, whose top edge at -6 is hidden under the eaves.
    Solid(p, roof, P::kCoral, -40, 2);
    Solid(
        p, [](Painter& q) { q.RoundedRect(-10, 12, 20, 28, 5); }, P::kWood, 12, 40, 2.5);
}

void IconArt::MusicNote(Painter& p, double cx, double cy, double s, bool off) {
    Local l(p, cx, cy, s);
    auto note = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        q.AddCircle(-20, 26, 14);
        q.AddCircle(24, 18, 14);
        cairo_new_sub_path(c);
        cairo_rectangle(c, -10, -34, 8, 60);
        cairo_rectangle(c, 34, -42, 8, 60);
        cairo_new_sub_path(c);
        cairo_move_to(c, -10, -34);
        cairo_line_to(c, 42, -42);
        cairo_line_to(c, 42, -28);
        cairo_line_to(c, -10, -20);
        cairo_close_path(c);
    };
    Shadow(p, note);
    // Filled without an outline: the heads, stems and beam overlap, and a stroke would trace the
    // seams between them.
    p.Body(note, P::kBlue.face, P::kBlue.deep, 0, -42, 40);
    if (off) {
        Line(p, -40, -40, 40, 40);
        // White 14 wide, then coral 8 wide on the same path, leaves 3 of white on both sides to
        // set the slash off from the note.
        p.Stroke(P::kWhite, 14, true);
        p.Stroke(P::kCoral.face, 8);
    }
}

void IconArt::Speaker(Painter& p, double cx, double cy, double s, bool off) {
    Local l(p, cx, cy, s);
    auto body = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, -40, -14);
        cairo_line_to(c, -20, -14);
        cairo_line_to(c, 4, -34);
        cairo_line_to(c, 4, 34);
        cairo_line_to(c, -20, 14);
        cairo_line_to(c, -40, 14);
        cairo_close_path(c);
    };
    Shadow(p, body);
    Solid(p, body, P::kBlue, -34, 34);
    if (off) {
        Line(p, 16, -16, 44, 16);
        p.Stroke(P::kCoral.face, 9);
        Line(p, 44, -16, 16, 16);
        p.Stroke(P::kCoral.face, 9);
        // The waves below belong to the sounding icon only; Local still restores on this early way
        // out.
        return;
    }
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(p.Cr());
        // Arcs of radius 20 and 36 around the cone's wide end, each opening 0.8 radians up and
        // down.
        cairo_arc(p.Cr(), 4, 0, 20 + i * 16, -0.8, 0.8);
        p.Stroke(P::kBlue.deep, 7);
    }
}

void IconArt::Cart(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto basket = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, -34, -22);
        cairo_line_to(c, 42, -22);
        cairo_line_to(c, 32, 14);
        cairo_line_to(c, -24, 14);
        cairo_close_path(c);
    };
    // Handle, post and lower rail come first, so the basket and wheels lie over them.
    Line(p, -48, -34, -34, -34);
    p.Stroke(P::kInk, 7);
    Line(p, -34, -34, -22, 22);
    p.Stroke(P::kInk, 7);
    Line(p, -22, 22, 32, 22);
    p.Stroke(P::kInk, 7);
    Shadow(p, basket);
    Solid(p, basket, P::kOrange, -22, 14);
    for (double x : {-14.0, 28.0})
        Solid(
            p, [x](Painter& q) { q.Circle(x, 34, 9); }, P::kGrey, 25, 43, 2.5);
}

void IconArt::MiniWheel(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto disc = [](Painter& q) { q.Circle(0, 0, 46); };
    Shadow(p, disc);
    disc(p);
    // The coloured sectors reach only radius 40, so 6 of this disc stays visible as the rim.
    p.Fill(P::kCoral.deep);
    const P::Hue hues[] = {P::kCoral,  P::kGold,   P::kGreen, P::kBlue,
                           P::kPurple, P::kOrange, P::kTeal,  P::kPink};
    for (int i = 0; i < 8; ++i) {
        // The extra eighth of pi turns the wheel so that sector 0 is centred on the top, running
        // from -112.5 to -67.5 degrees.
        const double a0 = -kPi / 2 + i * kPi / 4 - kPi / 8, a1 = a0 + kPi / 4;
        cairo_new_path(p.Cr());
        cairo_move_to(p.Cr(), 0, 0);
        cairo_arc(p.Cr(), 0, 0, 40, a0, a1);
        cairo_close_path(p.Cr());
        p.Fill(hues[i].face);
    }
    p.Gloss(disc, -46, 0, 0.35);
    Solid(
        p, [](Painter& q) { q.Circle(0, 0, 10); }, P::kGold, -10, 10, 2.5);
}

void IconArt::Calendar(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto page = [](Painter& q) { q.RoundedRect(-40, -34, 80, 76, 12); };
    Shadow(p, page);
    Solid(p, page, {P::kWhite, P::kCreamDeep.Darker(0.2)}, -34, 42);
    auto top = [](Painter& q) {
        q.RoundedRect(-40, -34, 80, 26, 12);
        // The square strip from -20 to -8 fills out the band's rounded lower corners, so only the
        // upper two stay round.
        cairo_rectangle(q.Cr(), -40, -20, 80, 12);
    };
    top(p);
    p.FillVertical(P::kCoral.face, P::kCoral.deep, -34, -8);
    for (double x : {-20.0, 20.0}) {
        Solid(
            p, [x](Painter& q) { q.RoundedRect(x - 5, -44, 10, 20, 5); }, P::kGrey, -44, -24, 2);
    }
    // Nested in this icon's box, so 44 means 44 percent of the calendar's size.
    Check(p, 0, 16, 44);
}

void IconArt::PigFace(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto body = [](Painter& q) { q.Ellipse(0, 6, 42, 36); };
    Shadow(p, body);
    // Ears behind the head.
    for (double sx : {-1.0, 1.0}) {
        // sx mirrors the ear; both are painted before the head, which covers their two lower
        // corners.
        auto ear = [sx](Painter& q) {
            cairo_t* c = q.Cr();
            cairo_new_path(c);
            cairo_move_to(c, sx * 14, -26);
            cairo_line_to(c, sx * 36, -40);
            cairo_line_to(c, sx * 36, -12);
            cairo_close_path(c);
        };
        Solid(p, ear, P::kPink, -40, -12, 2.5);
    }
    Solid(p, body, P::kPink, -30, 42);
    Solid(
        p, [](Painter& q) { q.Ellipse(0, 16, 16, 11); }, {P::kPink.face.Darker(0.05), P::kPink.deep}, 5, 27,
        2.5);
    for (double x : {-6.0, 6.0}) {
        p.Circle(x, 16, 3.5);
        p.Fill(P::kPink.deep.Darker(0.3));
    }
    for (double x : {-16.0, 16.0}) {
        p.Circle(x, -4, 5);
        p.Fill(P::kInk);
    }
    // The coin slot.
    p.RoundedRect(-12, -26, 24, 5, 2.5);
    p.Fill(P::kPink.deep.Darker(0.2));
}

void IconArt::GiftBox(Painter& p, double cx, double cy, double s, Palette::Hue box, Palette::Hue ribbon) {
    Local l(p, cx, cy, s);
    auto body = [](Painter& q) { q.RoundedRect(-36, -8, 72, 50, 6); };
    auto lid = [](Painter& q) { q.RoundedRect(-42, -24, 84, 20, 6); };
    Shadow(p, body);
    Solid(p, body, box, -8, 42);
    Solid(p, lid, box, -24, -4);
    Solid(
        p, [](Painter& q) { q.RoundedRect(-8, -24, 16, 66, 2); }, ribbon, -24, 42, 2);
    // The bow: two loops.
    for (double sx : {-1.0, 1.0}) {
        // Each loop starts and ends at (0, -24); the knot painted after both covers that meeting
        // point.
        auto loop = [sx](Painter& q) {
            cairo_t* c = q.Cr();
            cairo_new_path(c);
            cairo_move_to(c, 0, -24);
            cairo_curve_to(c, sx * 10, -48, sx * 34, -46, sx * 28, -30);
            cairo_curve_to(c, sx * 24, -22, sx * 10, -24, 0, -24);
            cairo_close_path(c);
        };
        Solid(p, loop, ribbon, -46, -22, 2.5);
    }
    Solid(
        p, [](Painter& q) { q.Circle(0, -26, 6); }, ribbon, -32, -20, 2);
}

void IconArt::Trophy(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    for (double sx : {-1.0, 1.0}) {
        cairo_new_path(p.Cr());
        // The half circles open towards the cup: -90 to 90 degrees on the right, 90 to 270 on the
        // left. The same arc is stroked at 12 and then 6 for a dark edge of 3.
        cairo_arc(p.Cr(), sx * 28, -18, 14, sx > 0 ? -kPi / 2 : kPi / 2, sx > 0 ? kPi / 2 : 3 * kPi / 2);
        p.Stroke(P::kGold.deep, 12);
        cairo_new_path(p.Cr());
        cairo_arc(p.Cr(), sx * 28, -18, 14, sx > 0 ? -kPi / 2 : kPi / 2, sx > 0 ? kPi / 2 : 3 * kPi / 2);
        p.Stroke(P::kGold.face, 6);
    }
    auto cup = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, -30, -38);
        cairo_line_to(c, 30, -38);
        cairo_curve_to(c, 30, 0, 16, 10, 6, 12);
        cairo_line_to(c, 6, 24);
        cairo_line_to(c, -6, 24);
        cairo_line_to(c, -6, 12);
        cairo_curve_to(c, -16, 10, -30, 0, -30, -38);
        cairo_close_path(c);
    };
    Shadow(p, cup);
    Solid(p, cup, P::kGold, -38, 24);
    Solid(
        p, [](Painter& q) { q.RoundedRect(-24, 24, 48, 18, 5); }, P::kWood, 24, 42);
    p.Star(0, -16, 12, 5, 5);
    p.Fill(P::kWhite.Alpha(0.85));
}

void IconArt::Lock(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    cairo_new_path(p.Cr());
    cairo_arc(p.Cr(), 0, -10, 22, kPi, 2 * kPi);
    cairo_line_to(p.Cr(), 22, 4);
    // A second piece for the left leg, ending where the arc began at (-22, -10). Both legs run to
    // y 4, behind the body that starts at -4.
    cairo_move_to(p.Cr(), -22, 4);
    cairo_line_to(p.Cr(), -22, -10);
    // The true keeps the path, so the lighter line lands on the same shape and leaves 3.5 of dark
    // edge on both sides.
    p.Stroke(P::kGrey.deep, 14, true);
    p.Stroke(P::kGrey.face.Lighter(0.3), 7);
    auto body = [](Painter& q) { q.RoundedRect(-32, -4, 64, 48, 10); };
    Shadow(p, body);
    Solid(p, body, P::kGold, -4, 44);
    p.Circle(0, 14, 7);
    p.Fill(P::kGold.deep.Darker(0.3));
    p.RoundedRect(-3, 16, 6, 14, 3);
    p.Fill(P::kGold.deep.Darker(0.3));
}

void IconArt::Check(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), -34, 0);
    cairo_line_to(p.Cr(), -10, 24);
    cairo_line_to(p.Cr(), 36, -28);
    // Dark 22 under light 12 gives the tick a 5-wide edge all along.
    p.Stroke(P::kGreen.deep, 22, true);
    p.Stroke(P::kGreen.face, 12);
}

void IconArt::CheckBadge(Painter& p, double cx, double cy, double r) {
    auto disc = [cx, cy, r](Painter& q) { q.Circle(cx, cy, r); };
    p.SoftShadow(disc, 0, 2, 4, P::kShadow);
    Solid(p, disc, P::kGreen, cy - r, cy + r, 2);
    p.Circle(cx, cy, r - 1);
    p.Stroke(P::kWhite, 2.5);
    // The disc above is in the caller's units; only the tick uses a Local. Passing 2 r makes 50
    // units equal the radius, so with r = 20 the tick reaches 22 * 0.4 = 8.8 to either side.
    Local l(p, cx, cy, r * 2);
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), -22, 0);
    cairo_line_to(p.Cr(), -6, 16);
    cairo_line_to(p.Cr(), 22, -14);
    p.Stroke(P::kWhite, 11);
}

void IconArt::PlusBadge(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto disc = [](Painter& q) { q.Circle(0, 0, 44); };
    Shadow(p, disc);
    Solid(p, disc, P::kGreen, -44, 44);
    Line(p, -22, 0, 22, 0);
    p.Stroke(P::kWhite, 14);
    Line(p, 0, -22, 0, 22);
    p.Stroke(P::kWhite, 14);
}

void IconArt::StarIcon(Painter& p, double cx, double cy, double s, bool lit) {
    Local l(p, cx, cy, s);
    // A five-pointed star with a point on top reaches 48 up but only about 39 down, so its centre
    // is lowered by 4 to balance it, from -44 to 43.
    auto star = [](Painter& q) { q.Star(0, 4, 48, 22, 5); };
    if (lit) {
        p.SoftShadow(star, 0, 0, 12, P::kGold.face.Alpha(0.9));
        Solid(p, star, P::kGold, -44, 44, 4);
    } else {
        Shadow(p, star);
        star(p);
        p.FillVertical(P::kGrey.face.Lighter(0.2), P::kGrey.face, -44, 44, true);
        p.Stroke(P::kGrey.deep, 4);
    }
}

void IconArt::Video(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto body = [](Painter& q) { q.RoundedRect(-44, -28, 64, 56, 12); };
    auto lens = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, 18, -4);
        cairo_line_to(c, 44, -22);
        cairo_line_to(c, 44, 22);
        cairo_line_to(c, 18, 4);
        cairo_close_path(c);
    };
    Shadow(p, body);
    // The lens goes first so the body, which ends at x 20, covers its narrow end at 18.
    Solid(p, lens, P::kPurple, -22, 22);
    Solid(p, body, P::kPurple, -28, 28);
    cairo_new_path(p.Cr());
    // The triangle's centre of mass is at (-20 + 4 - 20) / 3 = -12, the middle of the body, so it
    // looks centred.
    cairo_move_to(p.Cr(), -20, -14);
    cairo_line_to(p.Cr(), 4, 0);
    cairo_line_to(p.Cr(), -20, 14);
    cairo_close_path(p.Cr());
    p.Fill(P::kWhite);
}

void IconArt::Book(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto cover = [](Painter& q) { q.RoundedRect(-40, -34, 80, 72, 8); };
    Shadow(p, cover);
    Solid(p, cover, P::kTeal, -34, 38);
    for (double sx : {-1.0, 1.0}) {
        // One page drawn for sx = -1 and 1, sharing the spine at x 0; both end inside the cover,
        // which shows around them as an edge.
        auto page = [sx](Painter& q) {
            cairo_t* c = q.Cr();
            cairo_new_path(c);
            cairo_move_to(c, 0, -24);
            cairo_curve_to(c, sx * 12, -32, sx * 26, -32, sx * 34, -28);
            cairo_line_to(c, sx * 34, 28);
            cairo_curve_to(c, sx * 26, 24, sx * 12, 24, 0, 32);
            cairo_close_path(c);
        };
        Solid(p, page, {P::kWhite, P::kCreamDeep.Darker(0.2)}, -32, 32, 2);
        for (int i = 0; i < 3; ++i) {
            Line(p, sx * 8, -12 + i * 12, sx * 26, -14 + i * 12);
            p.Stroke(P::kCreamDeep.Darker(0.15), 3);
        }
    }
}

void IconArt::StarJar(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto jar = [](Painter& q) { q.RoundedRect(-32, -24, 64, 68, 18); };
    Shadow(p, jar);
    jar(p);
    p.Fill(P::kBlue.face.Lighter(0.6).Alpha(0.85), true);
    p.Stroke(P::kBlue.deep, 3);
    const double stars[][3] = {{-12, 26, 12}, {12, 24, 11}, {0, 6, 12}, {-16, 2, 8}, {16, 4, 8}};
    for (auto& st : stars) {
        const double x = st[0], y = st[1], r = st[2];
        Solid(
            p, [x, y, r](Painter& q) { q.Star(x, y, r, r * 0.48, 5); }, P::kGold, y - r, y + r, 1.5);
    }
    // After the stars, so the shine lies over them and they look as if behind glass.
    p.Gloss(jar, -24, 20, 0.5);
    // The lid comes last and overlaps the jar's top at -24 by 2.
    Solid(
        p, [](Painter& q) { q.RoundedRect(-26, -40, 52, 18, 6); }, P::kWood, -40, -22);
}

void IconArt::Arrow(Painter& p, double cx, double cy, double s, double angleDeg, Palette::Hue hue) {
    Local l(p, cx, cy, s);
    // Turns around the icon's centre, as Local has already moved the origin there. The arrow
    // points right at 0, and positive angles turn clockwise on screen, so 90 points down.
    cairo_rotate(p.Cr(), angleDeg * kPi / 180);
    auto arrow = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, 42, 0);
        cairo_line_to(c, 4, -36);
        cairo_line_to(c, 4, -16);
        cairo_line_to(c, -38, -16);
        cairo_line_to(c, -38, 16);
        cairo_line_to(c, 4, 16);
        cairo_line_to(c, 4, 36);
        cairo_close_path(c);
    };
    Shadow(p, arrow);
    Solid(p, arrow, hue, -36, 36, 4);
}

void IconArt::Info(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto disc = [](Painter& q) { q.Circle(0, 0, 44); };
    Shadow(p, disc);
    Solid(p, disc, P::kBlue, -44, 44);
    p.Text("i", 0, 2, 62, P::kWhite);
}

void IconArt::Mail(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto env = [](Painter& q) { q.RoundedRect(-44, -30, 88, 62, 8); };
    Shadow(p, env);
    Solid(p, env, {P::kWhite, P::kBlue.deep}, -30, 32);
    // An open path, so the stroke draws the flap's two edges and no line across the top.
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), -40, -24);
    cairo_line_to(p.Cr(), 0, 6);
    cairo_line_to(p.Cr(), 40, -24);
    p.Stroke(P::kBlue.deep, 4);
}

void IconArt::Heart(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    auto heart = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, 0, 40);
        // The right half mirrors the left; the two meet in the notch at (0, -18) and in the tip at
        // (0, 40).
        cairo_curve_to(c, -20, 24, -46, 6, -44, -14);
        cairo_curve_to(c, -42, -40, -8, -42, 0, -18);
        cairo_curve_to(c, 8, -42, 42, -40, 44, -14);
        cairo_curve_to(c, 46, 6, 20, 24, 0, 40);
        cairo_close_path(c);
    };
    Shadow(p, heart);
    Solid(p, heart, P::kCoral, -40, 40);
}

void IconArt::Spinner(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    for (int i = 0; i < 10; ++i) {
        // Dots run clockwise from the top, growing from radius 5 to 10.4 and from alpha 0.28 to 1,
        // so the brightest sits just short of the start.
        const double a = -kPi / 2 + i * 2 * kPi / 10;
        const double alpha = 0.2 + 0.8 * (i + 1) / 10.0;
        p.Circle(36 * std::cos(a), 36 * std::sin(a), 5 + i * 0.6);
        p.Fill(P::kWhite.Alpha(alpha));
    }
}

void IconArt::Hand(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    // A pointing hand, finger tip at the top left.
    auto hand = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        q.AddRoundedRect(-30, -46, 20, 60, 10);  // the pointing finger
        q.AddRoundedRect(-34, 0, 64, 46, 18);    // the palm
        q.AddRoundedRect(-10, -6, 16, 30, 8);    // folded fingers
        q.AddRoundedRect(4, -2, 16, 30, 8);
        q.AddRoundedRect(18, 4, 14, 28, 7);
        cairo_new_sub_path(c);
        // Path points are transformed as they are added, and the path is not part of the saved
        // state, so the thumb keeps its tilt after the restore.
        cairo_save(c);
        cairo_translate(c, -38, 20);
        cairo_rotate(c, -0.6);
        q.AddRoundedRect(-8, -18, 16, 34, 8);  // the thumb
        cairo_restore(c);
    };
    Shadow(p, hand);
    hand(p);
    p.FillVertical(Rgba::Hex(0xFFE3C8), Rgba::Hex(0xF7C79F), -46, 46, true);
    // The stroke follows each rounded piece, so lines between the fingers show inside the filled
    // hand.
    p.Stroke(Rgba::Hex(0xB9784A), 3.5);
    // Painted last to cover the lower end of the palm as a cuff.
    p.RoundedRect(-34, 38, 64, 14, 6);
    p.Fill(P::kBlue.face);
}

void IconArt::Sparkle(Painter& p, double cx, double cy, double s, Rgba c) {
    const double r = s / 2;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit 0.12 r from the centre on each axis, which pulls the sides in to a
    // thin four-pointed star; for s = 24 that is 1.44.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    p.Fill(c);
}

void IconArt::LightBurst(Painter& p, double cx, double cy, double s) {
    const double r = s / 2;
    const int rays = 16;
    for (int i = 0; i < rays; ++i) {
        // Rays are 22.5 degrees apart and cover 55 percent of that, about 12.4 degrees each, which
        // leaves gaps between them.
        const double a = i * 2 * kPi / rays, half = kPi / rays * 0.55;
        cairo_new_path(p.Cr());
        cairo_move_to(p.Cr(), cx, cy);
        cairo_arc(p.Cr(), cx, cy, r, a - half, a + half);
        cairo_close_path(p.Cr());
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.9);
        // Alpha ends at 0 on the outer radius, so the rays fade out without a visible edge.
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
        cairo_set_source(p.Cr(), g);
        cairo_fill(p.Cr());
        cairo_pattern_destroy(g);
    }
    p.Circle(cx, cy, r * 0.45);
    p.FillRadial({1, 1, 0.9, 0.8}, {1, 0.9, 0.5, 0}, cx, cy, r * 0.45);
}

void IconArt::Flag(Painter& p, double cx, double cy, double s) {
    Local l(p, cx, cy, s);
    Line(p, -28, -42, -28, 44);
    p.Stroke(P::kWood.deep, 7);
    auto cloth = [](Painter& q) {
        cairo_t* c = q.Cr();
        cairo_new_path(c);
        cairo_move_to(c, -26, -40);
        // Top and bottom edges wave alike, the lower one traced back from right to left.
        cairo_curve_to(c, 0, -50, 12, -28, 40, -36);
        cairo_line_to(c, 40, 2);
        cairo_curve_to(c, 12, 10, 0, -12, -26, -2);
        cairo_close_path(c);
    };
    Shadow(p, cloth);
    Solid(p, cloth, P::kCoral, -44, 4);
}

}  // namespace artgen
