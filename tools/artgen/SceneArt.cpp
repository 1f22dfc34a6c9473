/*
 * Paints eight background scenes, and small framed icons cropped from them. Theme picks a scene
 * function by number; each one lays down a sky and then works from far to near, so the order of
 * calls is the depth order and moving one changes what hides what. Scenes use fixed coordinates in
 * a W by H space and ignore the painter's size, which lets Icon reuse Theme under a clip and a
 * scale. Scattered details come from generators seeded with a constant in each scene that uses
 * one.
 */
#include "tools/artgen/SceneArt.h"

#include <cairo.h>

#include <cmath>

#include "tools/artgen/Lcg.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Scenery.h"

namespace artgen {

namespace {

using S = Scenery;
// The space the scenes are drawn in. Many positions below are plain numbers that suit this size,
// so changing it means going through the scenes too.
constexpr double W = SceneArt::kWidth, H = SceneArt::kHeight;
constexpr double kPi = 3.14159265358979323846;
Rgba C(uint32_t hex, double a = 1) {
    return Rgba::Hex(hex, a);
}

void Meadow(Painter& p) {
    S::Sky(p, W, H, C(0x8FD3F4), C(0xCDEEFB), C(0xFFF4D6));
    S::Sun(p, 560, 230, 70, C(0xFFD54A), C(0xFFE9A0));
    S::Cloud(p, 170, 210, 190, C(0xFFFFFF, 0.92));
    S::Cloud(p, 500, 400, 140, C(0xFFFFFF, 0.85));
    S::Cloud(p, 280, 600, 100, C(0xFFFFFF, 0.7));
    S::Hills(p, W, 990, 90, 1.2, 0.4, H, C(0xB5E09A), C(0x96D07A));
    S::RoundTree(p, 120, 930, 110, C(0x6CBF55), C(0x9A6B3F));
    S::RoundTree(p, 610, 950, 90, C(0x72C65A), C(0x9A6B3F));
    S::Hills(p, W, 1090, 70, 0.9, 2.1, H, C(0x86CC62), C(0x6AB84E));
    S::Bush(p, 300, 1080, 90, C(0x5FAE45));
    S::Hills(p, W, 1190, 50, 1.4, 4.0, H, C(0x66B64A), C(0x4C9A36));
    S::FlowerDots(p, 150, 1200, 40, C(0xFF8FB5));
    S::FlowerDots(p, 560, 1215, 36, C(0xFFFFFF));
    S::FlowerDots(p, 380, 1245, 30, C(0xFFC93C));
}

void Ocean(Painter& p) {
    S::Sky(p, W, H, C(0x7EC8F0), C(0xBFE6F7), C(0xFCEBD0));
    S::Sun(p, 520, 650, 62, C(0xFFC65A), C(0xFFD9A0));
    S::Cloud(p, 180, 260, 170, C(0xFFFFFF, 0.9));
    S::Cloud(p, 540, 420, 120, C(0xFFFFFF, 0.8));
    cairo_t* cr = p.Cr();
    // A far island, then the sea from the horizon down.
    S::Hills(p, 300, 700, 40, 0.5, 4.7, 710, C(0x8FC7A0), C(0x7DB890));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 700, W, H - 700);
    p.FillVertical(C(0x6CC4E4), C(0x2F8FC4), 700, 1120);
    // A strip of light lying across the horizon at 700. It runs from 380 to 660, so its middle is
    // at 520, straight below the sun.
    p.RoundedRect(380, 698, 280, 8, 4);
    p.Fill(C(0xFFF1C8, 0.7));
    Lcg rng(2);
    for (int i = 0; i < 26; ++i) {
        // Crests lower down are wider, which suggests distance: at y = 740 the width is 30 + 40 *
        // 0.12 = 34.8, at y = 1115 it is 79.8. The jitter of up to 10 stays below the step of 15,
        // so the rows keep their order.
        const double y = 740 + i * 15 + rng.Range(0, 10), x = rng.Range(20, W - 60),
                     w = 30 + (y - 700) * 0.12;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 6, x + w * 0.7, y - 6, x + w, y);
        p.Stroke(C(0xFFFFFF, 0.55), 3);
    }
    // A sailboat.
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 760);
    cairo_line_to(cr, 250, 760);
    cairo_line_to(cr, 234, 782);
    cairo_line_to(cr, 166, 782);
    cairo_close_path(cr);
    p.Fill(C(0xC9473C));
    // The two sails end at x = 202 and x = 196; the gap of 6 between them stands for the mast.
    // Both stop at 754, just above the hull's top at 760.
    cairo_new_path(cr);
    cairo_move_to(cr, 202, 754);
    cairo_line_to(cr, 202, 660);
    cairo_line_to(cr, 250, 744);
    cairo_close_path(cr);
    p.Fill(C(0xFFFFFF));
    cairo_new_path(cr);
    cairo_move_to(cr, 196, 754);
    cairo_line_to(cr, 196, 680);
    cairo_line_to(cr, 158, 744);
    cairo_close_path(cr);
    p.Fill(C(0xFFF1D6));
    for (int i = 0; i < 3; ++i) {
        // i % 2 sets the middle bird 30 lower than the outer two. Each bird is a pair of arcs that
        // meet at (x, y).
        const double x = 330 + i * 60, y = 330 + (i % 2) * 30;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 14, y);
        cairo_curve_to(cr, x - 8, y - 8, x - 3, y - 8, x, y);
        cairo_curve_to(cr, x + 3, y - 8, x + 8, y - 8, x + 14, y);
        p.Stroke(C(0x5A6C80, 0.7), 3);
    }
    S::Hills(p, W, 1170, 45, 0.7, 1.0, H, C(0xF9E2AE), C(0xEFC987));
    for (int i = 0; i < 4; ++i) {
        const double x = 90 + i * 180, y = 1230 + (i % 2) * 18;
        p.Star(x, y, 16, 7, 5, -90 + i * 10);
        p.Fill(C(0xFF8F6B));
    }
}

void Forest(Painter& p) {
    S::Sky(p, W, H, C(0xA9DCCB), C(0xDDF2DE), C(0xF3F8E4));
    S::Sun(p, 200, 260, 60, C(0xFFF0A8), C(0xFFF6CC));
    S::Cloud(p, 520, 300, 150, C(0xFFFFFF, 0.8));
    // Rows run from far to near: further down the list they sit lower, have larger trees and
    // darker leaves.
    const struct {
        double y, size;
        uint32_t leaves;
    } rows[] = {{880, 120, 0xA8D5B5}, {980, 150, 0x7FBF95}, {1100, 180, 0x5AA572}, {1240, 210, 0x3E8A58}};
    Lcg rng(3);
    for (int r = 0; r < 4; ++r) {
        // A veil of mist that thickens down to this row's line. It is painted before the row's own
        // hill and trees, so it pales just what stands behind them; the first row has no trees
        // behind it and needs none.
        if (r > 0) {
            cairo_new_path(p.Cr());
            cairo_rectangle(p.Cr(), 0, rows[r].y - 140, W, 140);
            p.FillVertical(C(0xFFFFFF, 0), C(0xFFFFFF, 0.22), rows[r].y - 140, rows[r].y);
        }
        // The ground is slightly darker than the leaves, so the pines stand out against it.
        S::Hills(p, W, rows[r].y, 20, 1, r * 1.3, H, C(rows[r].leaves).Darker(0.05),
                 C(rows[r].leaves).Darker(0.1));
        const int n = 6 + r;
        for (int i = 0; i < n; ++i) {
            // The width is cut into n equal slots with a tree near the middle of each. The shift
            // of at most 20 breaks the regularity without letting trees bunch up.
            const double x = (i + 0.5) * W / n + rng.Range(-20, 20);
            S::Pine(p, x, rows[r].y + rng.Range(-10, 10), rows[r].size * rng.Range(0.85, 1.1),
                    C(rows[r].leaves), C(0x8A5A36), false);
        }
    }
    S::FlowerDots(p, 600, 1250, 30, C(0xFFFFFF));
}

void Desert(Painter& p) {
    S::Sky(p, W, H, C(0xFFB985), C(0xFFDDB0), C(0xFFF0D4));
    S::Sun(p, 360, 560, 110, C(0xFFE27A), C(0xFFF0B8));
    S::Cloud(p, 150, 260, 130, C(0xFFFFFF, 0.6));
    S::Cloud(p, 560, 200, 110, C(0xFFFFFF, 0.55));
    S::Hills(p, W, 900, 80, 0.7, 1.5, H, C(0xEAB97C), C(0xE2AD6E));
    S::Hills(p, W, 1020, 70, 0.6, 3.3, H, C(0xF2C98B), C(0xEDBD7B));
    // (x, y) is the point on the ground and s the height; all other measures are fractions of s.
    // With s = 150 at (130, 1010) the trunk is 30 wide and reaches from y = 860 to 1010.
    auto cactus = [&p](double x, double y, double s) {
        const Rgba g = C(0x5DAA5E);
        p.Ellipse(x, y, s * 0.35, s * 0.07);
        p.Fill({0, 0, 0, 0.12});
        p.RoundedRect(x - s * 0.1, y - s, s * 0.2, s, s * 0.1);
        p.FillVertical(g.Lighter(0.2), g, y - s, y);
        p.RoundedRect(x - s * 0.36, y - s * 0.7, s * 0.14, s * 0.38, s * 0.07);
        p.Fill(g);
        // The crossbar ends at x - 0.06s, inside the trunk whose edge is at x - 0.1s, so no seam
        // shows. The right arm mirrors this.
        p.RoundedRect(x - s * 0.36, y - s * 0.4, s * 0.3, s * 0.12, s * 0.06);
        p.Fill(g);
        p.RoundedRect(x + s * 0.22, y - s * 0.82, s * 0.14, s * 0.36, s * 0.07);
        p.Fill(g);
        p.RoundedRect(x + s * 0.06, y - s * 0.56, s * 0.3, s * 0.12, s * 0.06);
        p.Fill(g);
    };
    cactus(130, 1010, 150);
    cactus(600, 990, 110);
    S::Hills(p, W, 1170, 60, 0.8, 5.0, H, C(0xF8D9A0), C(0xF2CB8A));
    S::Rock(p, 420, 1215, 60);
    S::Rock(p, 470, 1225, 36);
}

void Snowfall(Painter& p) {
    S::Sky(p, W, H, C(0xA7C6EC), C(0xD6E4F6), C(0xF2F6FC));
    S::Cloud(p, 200, 240, 180, C(0xFFFFFF, 0.85));
    S::Cloud(p, 540, 380, 140, C(0xFFFFFF, 0.8));
    S::Hills(p, W, 960, 90, 1.1, 0.9, H, C(0xE4EDF9), C(0xD3E0F1));
    // The remainder staggers the trees without a generator: x = 90 and 190 add 40, 560 adds 10 and
    // 650 adds 0.
    for (double x : {90.0, 190.0, 560.0, 650.0})
        S::Pine(p, x, 960 + std::fmod(x, 50), 170, C(0x4E8C86), C(0x8A5A36), true);
    S::Hills(p, W, 1110, 60, 0.8, 2.6, H, C(0xF4F8FE), C(0xE2EBF7));
    // A small snowman.
    p.Ellipse(380, 1110, 70, 12);
    p.Fill({0, 0, 0, 0.08});
    p.Circle(380, 1070, 46);
    // The gradient's centre lies 14 up and left of the ball's, so the ball looks lit from the
    // upper left.
    p.FillRadial(C(0xFFFFFF), C(0xDDE7F4), 366, 1056, 52);
    p.Circle(380, 1000, 32);
    p.FillRadial(C(0xFFFFFF), C(0xDDE7F4), 370, 990, 36);
    p.Circle(370, 994, 4);
    p.Fill(C(0x4A4A5A));
    p.Circle(392, 994, 4);
    p.Fill(C(0x4A4A5A));
    cairo_new_path(p.Cr());
    cairo_move_to(p.Cr(), 380, 1004);
    cairo_line_to(p.Cr(), 404, 1010);
    cairo_line_to(p.Cr(), 380, 1012);
    cairo_close_path(p.Cr());
    p.Fill(C(0xFF9A3C));
    // The scarf must follow both balls: the head ends at 1032 and the body starts at 1024, and
    // this band from 1024 to 1036 hides the joint.
    p.RoundedRect(350, 1024, 60, 12, 6);
    p.Fill(C(0xFF6F61));
    S::Hills(p, W, 1220, 40, 1.3, 4.1, H, C(0xFFFFFF), C(0xEAF0FA));
    Lcg rng(5);
    // Snow comes last so that it falls in front of the hills, trees and snowman.
    for (int i = 0; i < 90; ++i)
        S::Twinkle(p, rng.Range(0, W), rng.Range(0, H), rng.Range(2, 5), C(0xFFFFFF, 0.9));
}

void NightSky(Painter& p) {
    S::Sky(p, W, H, C(0x1E2454), C(0x3B3A7A), C(0x6A4C8C));
    Lcg rng(6);
    // Stars go down before the moon and hills, which then cover those that fall behind them.
    for (int i = 0; i < 110; ++i)
        S::Twinkle(p, rng.Range(0, W), rng.Range(0, 900), rng.Range(1, 3.2), C(0xFFF6D0, rng.Range(0.5, 1)));
    // A crescent moon.
    p.Circle(540, 250, 140);
    // The glow fades to zero alpha at its own radius, so it has no visible rim.
    p.FillRadial(C(0xFFF3B0, 0.25), C(0xFFF3B0, 0), 540, 250, 140);
    p.Save();
    // Under the even-odd rule the clip keeps what lies in exactly one of the two circles: the
    // crescent, and also the part of the second circle that sticks out of the first (its centre is
    // 40 away, and 40 + 62 exceeds 70). Filling just the first circle leaves that outer part
    // unpainted. Both circles have to be in one path for this, and Restore brings back the fill
    // rule and the clip.
    cairo_set_fill_rule(p.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(p.Cr());
    p.AddCircle(540, 250, 70);
    p.AddCircle(572, 226, 62);
    cairo_clip(p.Cr());
    p.Circle(540, 250, 70);
    p.Fill(C(0xFFF0B0));
    p.Restore();
    S::Cloud(p, 200, 420, 150, C(0x8C86C0, 0.35));
    S::Hills(p, W, 1000, 90, 0.9, 0.5, H, C(0x4A4A8A), C(0x3C3C78));
    for (double x : {110.0, 170.0, 600.0})
        S::Pine(p, x, 990 + std::fmod(x, 40), 150, C(0x2E3066), C(0x2E3066), false);
    S::Hills(p, W, 1140, 60, 1.2, 2.7, H, C(0x33346A), C(0x272858));
    // Painted after the nearest hill, so these lights glow in front of the ground.
    for (int i = 0; i < 14; ++i)
        S::Twinkle(p, rng.Range(20, W - 20), rng.Range(1000, 1250), rng.Range(2.5, 4), C(0xFFE27A, 0.9));
}

void Autumn(Painter& p) {
    S::Sky(p, W, H, C(0xFFC9A0), C(0xFFE6C6), C(0xFFF2DE));
    S::Sun(p, 180, 300, 66, C(0xFFB347), C(0xFFD9A0));
    S::Cloud(p, 520, 260, 160, C(0xFFFFFF, 0.8));
    S::Hills(p, W, 960, 90, 1.0, 1.2, H, C(0xE8B26A), C(0xDDA35C));
    S::RoundTree(p, 120, 940, 120, C(0xE8733C), C(0x8A5A36));
    S::RoundTree(p, 260, 930, 90, C(0xF2A93B), C(0x8A5A36));
    S::RoundTree(p, 600, 950, 130, C(0xD9543F), C(0x8A5A36));
    S::Hills(p, W, 1100, 65, 0.8, 3.0, H, C(0xD9954F), C(0xC98543));
    S::Bush(p, 460, 1090, 90, C(0xE07B3A));
    S::Hills(p, W, 1210, 45, 1.3, 5.2, H, C(0xC77B3C), C(0xB06A32));
    Lcg rng(7);
    const Rgba leaves[] = {C(0xE8733C), C(0xF2A93B), C(0xD9543F), C(0xC98A4B)};
    for (int i = 0; i < 26; ++i) {
        // An ellipse looks the same after half a turn, so angles from 0 to pi cover all its
        // directions.
        const double x = rng.Range(0, W), y = rng.Range(100, 1200), a = rng.Range(0, kPi);
        p.Save();
        // Moving before turning makes the leaf spin about its own centre. Without the Save and
        // Restore around it, the transforms would pile up from leaf to leaf.
        cairo_translate(p.Cr(), x, y);
        cairo_rotate(p.Cr(), a);
        p.Ellipse(0, 0, 12, 6);
        p.Fill(leaves[i % 4].Alpha(0.85));
        p.Restore();
    }
}

void Candyland(Painter& p) {
    S::Sky(p, W, H, C(0xFFC6DE), C(0xFFE2EF), C(0xFFF3F8));
    S::Cloud(p, 180, 240, 190, C(0xFFFFFF, 0.9));
    S::Cloud(p, 540, 380, 150, C(0xFFD6EA, 0.95));
    S::Cloud(p, 330, 560, 100, C(0xFFFFFF, 0.7));
    S::Hills(p, W, 980, 90, 1.1, 0.3, H, C(0xBFEBD8), C(0xA8E0C8));
    auto lollipop = [&p](double x, double y, double r, Rgba c) {
        // The stick goes first and starts at y - 10, so the disc, whose lowest point is y, hides
        // its top.
        p.RoundedRect(x - 5, y - 10, 10, 170, 5);
        p.Fill(C(0xFFFFFF));
        p.Circle(x, y - r, r);
        p.Fill(c);
        cairo_new_path(p.Cr());
        for (int i = 0; i <= 80; ++i) {
            // A spiral of three turns whose radius grows evenly to 0.9r. For r = 62 it ends at
            // 55.8, and with half of the 7-wide line it reaches 59.3, still inside the disc.
            const double t = i / 80.0, a = t * 6 * kPi, rr = t * r * 0.9;
            const double px = x + rr * std::cos(a), py = y - r + rr * std::sin(a);
            i == 0 ? cairo_move_to(p.Cr(), px, py) : cairo_line_to(p.Cr(), px, py);
        }
        p.Stroke(C(0xFFFFFF, 0.85), 7);
    };
    lollipop(130, 900, 62, C(0xFF8FB5));
    lollipop(610, 930, 52, C(0xA774E6));
    S::Hills(p, W, 1100, 60, 0.9, 2.4, H, C(0xFFB3CF), C(0xFFA0C2));
    // Stripes on the near hill, like a candy cane.
    S::Hills(p, W, 1210, 45, 1.2, 4.4, H, C(0xFFF6FA), C(0xFFE6F0));
    p.Save();
    // The clip repeats the numbers of the hill just painted. Change both together, or the stripes
    // will no longer follow its edge.
    S::HillPath(p, W, 1210, 45, 1.2, 4.4, H);
    cairo_clip(p.Cr());
    for (int i = 0; i < 10; ++i) {
        // Slanted bands 40 wide, repeated at steps of 90, each leaning 80 to the right on its way
        // up. The first starts at -60 so that the left edge is striped too.
        const double x = i * 90 - 60;
        cairo_new_path(p.Cr());
        cairo_move_to(p.Cr(), x, H);
        cairo_line_to(p.Cr(), x + 80, 1120);
        cairo_line_to(p.Cr(), x + 120, 1120);
        cairo_line_to(p.Cr(), x + 40, H);
        cairo_close_path(p.Cr());
        p.Fill(C(0xFF8FB5, 0.55));
    }
    p.Restore();
    const Rgba drops[] = {C(0xFF6F61), C(0x7ACC52), C(0xFFC93C), C(0x5AAEF0)};
    for (int i = 0; i < 4; ++i) {
        const double x = 120 + i * 160, y = 1190 + (i % 2) * 30;
        cairo_new_path(p.Cr());
        cairo_move_to(p.Cr(), x - 30, y);
        cairo_curve_to(p.Cr(), x - 30, y - 50, x + 30, y - 50, x + 30, y);
        cairo_close_path(p.Cr());
        // The curve's top is at three quarters of its control height, y - 37.5, so a gradient
        // starting at y - 40 spans the whole drop.
        p.FillVertical(drops[i].Lighter(0.3), drops[i], y - 40, y);
        p.Ellipse(x - 8, y - 24, 8, 5);
        p.Fill(C(0xFFFFFF, 0.6));
    }
}

}  // namespace

std::string_view SceneArt::ThemeName(int theme) {
    static constexpr std::string_view kNames[] = {"Meadow",   "Ocean",     "Forest", "Desert",
                                                  "Snowfall", "Night Sky", "Autumn", "Candyland"};
    // Themes count from 1, so 1 gives "Meadow". theme must be at least 1, since the remainder of a
    // negative number is not positive.
    return kNames[(theme - 1) % kThemes];
}

void SceneArt::Theme(Painter& p, int theme) {
    switch (theme) {
        case 1:
            Meadow(p);
            break;
        case 2:
            Ocean(p);
            break;
        case 3:
            Forest(p);
            break;
        case 4:
            Desert(p);
            break;
        case 5:
            Snowfall(p);
            break;
        case 6:
            NightSky(p);
            break;
        case 7:
            Autumn(p);
            break;
        // Numbers outside 1 to 7 end up here, 8 among them.
        default:
            Candyland(p);
            break;
    }
}

void SceneArt::Icon(Painter& p, int theme) {
    const double w = p.Width(), h = p.Height();
    // One outline serves both the shadow and the white card, so the two cannot drift apart.
    auto frame = [=](Painter& q) { q.RoundedRect(6, 6, w - 12, h - 16, 26); };
    p.SoftShadow(frame, 0, 4, 8, Palette::kShadow);
    frame(p);
    p.Fill(Palette::kWhite);
    const double inset = 12, side = w - 2 * inset, k = side / W;
    p.Save();
    // The card spans 6 to w - 6 across and 6 to h - 10 down, while the picture ends at w - 12 and
    // h - 22. That leaves a white border of 6 at the sides and top and 12 at the bottom.
    p.Clip([=](Painter& q) { q.RoundedRect(inset, inset, side, h - 10 - 2 * inset, 20); });
    // A square crop of the scene around its horizon.
    cairo_translate(p.Cr(), inset, inset - 480 * k);
    cairo_scale(p.Cr(), k, k);
    Theme(p, theme);
    p.Restore();
}

}  // namespace artgen
