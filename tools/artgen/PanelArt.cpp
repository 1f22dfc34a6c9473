/*
 * Draws the interface's panels, buttons, bars, cells and badges, each sized from the painter's own
 * width and height. Most of them take a box inside the shadow margin, wrap it as a reusable shape,
 * and paint in a fixed order: shadow, body, then inner faces, shades and outlines. The small
 * helpers at the top hold that shared recipe, and the public methods differ mainly in insets,
 * radii and hues. Since later layers cover earlier ones, the order of the calls matters in every
 * method.
 */
#include "tools/artgen/PanelArt.h"

#include <cairo.h>

#include "tools/artgen/IconArt.h"

namespace artgen {

namespace {

using P = Palette;

// The rectangle inside the shadow margin.
struct Box {
    // In pixels from the picture's top left corner.
    double x, y, w, h;
};

// The margins are kPad at the top and sides and kPadBottom below. `depth` also comes off the
// height, because Body draws its deep edge under the box and that edge must stay above the bottom
// margin.
Box Inner(const Painter& p, double depth = 0) {
    return {PanelArt::kPad, PanelArt::kPad, p.Width() - 2 * PanelArt::kPad,
            p.Height() - PanelArt::kPad - PanelArt::kPadBottom - depth};
}

Painter::Shape Rounded(Box b, double r) {
    // Box and radius are captured by value, so the shape may outlive the caller's locals.
    return [b, r](Painter& q) { q.RoundedRect(b.x, b.y, b.w, b.h, r); };
}

void DropShadow(Painter& p, const Painter::Shape& shape, double depth) {
    // The offset grows with the depth, so the shadow reaches 4 pixels beyond the deep edge,
    // whatever its height.
    p.SoftShadow(shape, 0, depth + 4, 9, P::kShadow);
}

// A raised rounded rectangle: shadow, deep edge and glossy face.
void Raised(Painter& p, Box b, double r, P::Hue hue, double depth) {
    // The shadow comes first, since the body must cover its middle.
    DropShadow(p, Rounded(b, r), depth);
    p.Body(Rounded(b, r), hue.face, hue.deep, depth, b.y, b.y + b.h);
}

// A gentle shade along the inside top of a sunken shape.
void InnerShade(Painter& p, const Painter::Shape& shape, double y0, double height, double alpha) {
    p.Save();
    // The clip keeps the full-width band within the rounded corners. It also uses up the path, so
    // callers that outline the shape afterwards build it again.
    p.Clip(shape);
    cairo_rectangle(p.Cr(), 0, y0, p.Width(), height);
    p.FillVertical(P::kInk.Alpha(alpha), P::kInk.Alpha(0), y0, y0 + height);
    p.Restore();
}

}  // namespace

void PanelArt::Panel(Painter& p, Palette::Hue rim) {
    const double depth = 6;
    Box b = Inner(p, depth);
    Raised(p, b, 40, rim, depth);
    // An inset of 12 on each side leaves the raised body showing as a rim, and the smaller radius
    // lets the inner corners follow the outer ones.
    Box face{b.x + 12, b.y + 12, b.w - 24, b.h - 24};
    auto shape = Rounded(face, 30);
    shape(p);
    p.FillVertical(P::kCream.Lighter(0.4), P::kCream, face.y, face.y + face.h);
    InnerShade(p, shape, face.y, 12, 0.16);
}

void PanelArt::Ribbon(Painter& p, Palette::Hue hue) {
    const double w = p.Width(), h = p.Height();
    // The tails start 18 pixels below the band's top and end 18 below its bottom, so they seem to
    // hang behind it.
    const double bandTop = kPad, bandBottom = h - kPadBottom - 18;
    const double tailTop = bandTop + 18, tailBottom = h - kPadBottom;
    auto tails = [=](Painter& q) {
        cairo_t* cr = q.Cr();
        cairo_new_path(cr);
        // Left tail with a notch, then the right one mirrored.
        cairo_move_to(cr, 52, tailTop);
        cairo_line_to(cr, kPad, tailTop);
        cairo_line_to(cr, 24, (tailTop + tailBottom) / 2);
        cairo_line_to(cr, kPad, tailBottom);
        cairo_line_to(cr, 52, tailBottom);
        cairo_close_path(cr);
        cairo_move_to(cr, w - 52, tailTop);
        cairo_line_to(cr, w - kPad, tailTop);
        cairo_line_to(cr, w - 24, (tailTop + tailBottom) / 2);
        cairo_line_to(cr, w - kPad, tailBottom);
        cairo_line_to(cr, w - 52, tailBottom);
        cairo_close_path(cr);
    };
    auto folds = [=](Painter& q) {
        cairo_t* cr = q.Cr();
        cairo_new_path(cr);
        // Each fold is a triangle from the band's lower corner down to the tail's inner bottom
        // corner. Its darker tone makes the ribbon look bent backwards.
        cairo_move_to(cr, 36, bandBottom);
        cairo_line_to(cr, 52, tailBottom);
        cairo_line_to(cr, 52, bandBottom);
        cairo_close_path(cr);
        cairo_move_to(cr, w - 36, bandBottom);
        cairo_line_to(cr, w - 52, tailBottom);
        cairo_line_to(cr, w - 52, bandBottom);
        cairo_close_path(cr);
    };
    Box band{36, bandTop, w - 72, bandBottom - bandTop};
    p.SoftShadow(tails, 0, 4, 8, P::kShadow);
    tails(p);
    p.Fill(hue.deep);
    folds(p);
    p.Fill(hue.deep.Darker(0.3));
    // Painted after the tails and folds so that the band's shadow falls on them.
    DropShadow(p, Rounded(band, 14), 0);
    p.Body(Rounded(band, 14), hue.face, hue.deep, 0, band.y, band.y + band.h);
    Rounded({band.x + 6, band.y + 6, band.w - 12, band.h - 12}, 10)(p);
    p.Stroke(P::kWhite.Alpha(0.45), 2);
}

void PanelArt::Well(Painter& p) {
    // A sunken shape casts no drop shadow, so 4 pixels of margin are enough for the outline.
    Box b{4, 4, p.Width() - 8, p.Height() - 8};
    auto shape = Rounded(b, 24);
    shape(p);
    p.Fill(P::kCreamDeep.Mix(P::kCream, 0.35));
    InnerShade(p, shape, b.y, 14, 0.22);
    // Drawn last so the shade does not dim the light edge; the clip consumed the earlier path.
    shape(p);
    p.Stroke(P::kWhite.Alpha(0.7), 2);
}

void PanelArt::Card(Painter& p, Rgba face, Rgba line, double radius) {
    Box b = Inner(p);
    DropShadow(p, Rounded(b, radius), 0);
    Rounded(b, radius)(p);
    // The path is kept so that the line follows exactly the edge just filled.
    p.FillVertical(face.Lighter(0.5), face, b.y, b.y + b.h, true);
    p.Stroke(line, 3);
}

void PanelArt::SelectFrame(Painter& p, Palette::Hue hue) {
    Box b{12, 12, p.Width() - 24, p.Height() - 24};
    auto ring = [b](Painter& q) {
        const double t = 8;
        // Both outlines run the same way, so the default winding rule would fill the middle as
        // well. The rule is set inside the shape because SoftShadow runs it on another context,
        // which needs it too.
        cairo_set_fill_rule(q.Cr(), CAIRO_FILL_RULE_EVEN_ODD);
        q.RoundedRect(b.x, b.y, b.w, b.h, 28);
        q.AddRoundedRect(b.x + t, b.y + t, b.w - 2 * t, b.h - 2 * t, 20);
    };
    p.SoftShadow(ring, 0, 0, 12, hue.face.Alpha(0.9));
    ring(p);
    p.FillVertical(hue.face.Lighter(0.5), hue.face, b.y, b.y + b.h);
    // The ring changed this painter's fill rule, which would otherwise carry over to whatever is
    // drawn next.
    cairo_set_fill_rule(p.Cr(), CAIRO_FILL_RULE_WINDING);
}

void PanelArt::Pill(Painter& p, Rgba face, Rgba line, double lineWidth, bool shadow) {
    // Without a shadow the margins are equal on all sides, so the pill sits in the middle of the
    // picture.
    Box b = shadow ? Inner(p) : Box{kPad, kPad, p.Width() - 2 * kPad, p.Height() - 2 * kPad};
    auto shape = Rounded(b, b.h / 2);
    if (shadow) DropShadow(p, shape, 0);
    shape(p);
    p.Fill(face, true);
    if (lineWidth > 0)
        p.Stroke(line, lineWidth);
    else
        cairo_new_path(p.Cr());
}

void PanelArt::LetterCell(Painter& p, bool filled) {
    if (filled) {
        // Same outline as the empty slot, so a found letter lands exactly on its slot.
        Box b{kPad, kPad, p.Width() - 2 * kPad, p.Height() - 2 * kPad - 4};
        p.SoftShadow(Rounded(b, 16), 0, 5, 6, P::kShadow);
        p.Body(Rounded(b, 16), P::kOrange.face, P::kOrange.deep, 4, b.y, b.y + b.h);
        return;
    }
    Box b{kPad, kPad, p.Width() - 2 * kPad, p.Height() - 2 * kPad};
    auto shape = Rounded(b, 16);
    shape(p);
    p.Fill(P::kWhite.Alpha(0.55));
    InnerShade(p, shape, b.y, 10, 0.25);
    shape(p);
    p.Stroke(P::kWhite.Alpha(0.95), 3);
}

void PanelArt::BarTrack(Painter& p) {
    Box b{4, 4, p.Width() - 8, p.Height() - 8};
    auto shape = Rounded(b, b.h / 2);
    shape(p);
    p.Fill(P::kInk.Alpha(0.35));
    InnerShade(p, shape, b.y, b.h / 2, 0.3);
    shape(p);
    p.Stroke(P::kWhite.Alpha(0.8), 3);
}

void PanelArt::BarFill(Painter& p, Palette::Hue hue) {
    // Inset by 7 against the track's 4, so in pictures of equal size the fill sits 3 pixels inside
    // the track.
    Box b{7, 7, p.Width() - 14, p.Height() - 14};
    auto shape = Rounded(b, b.h / 2);
    p.Body(shape, hue.face, hue.deep, 0, b.y, b.y + b.h);
    shape(p);
    p.Stroke(hue.deep, 2);
}

void PanelArt::Tooltip(Painter& p) {
    const double w = p.Width(), h = p.Height();
    // Leaves 16 pixels under the bubble for the pointer, whose tip then ends exactly at the bottom
    // margin.
    const double bottom = h - kPadBottom - 16;
    auto shape = [=](Painter& q) {
        q.RoundedRect(kPad, kPad, w - 2 * kPad, bottom - kPad, 24);
        cairo_t* cr = q.Cr();
        cairo_new_sub_path(cr);
        cairo_move_to(cr, w / 2 - 16, bottom - 2);
        cairo_line_to(cr, w / 2, bottom + 16);
        cairo_line_to(cr, w / 2 + 16, bottom - 2);
        cairo_close_path(cr);
    };
    DropShadow(p, shape, 0);
    shape(p);
    // The gradient ends at the bubble's bottom, and the pointer below it takes the plain end
    // colour.
    p.FillVertical(P::kWhite, P::kCream, kPad, bottom);
    // Insetting by half the line width keeps the 3 pixel rim wholly inside the bubble. It follows
    // the rounded box only and runs straight across above the pointer.
    p.RoundedRect(kPad + 1.5, kPad + 1.5, w - 2 * kPad - 3, bottom - kPad - 3, 22);
    p.Stroke(P::kCreamDeep, 3);
}

void PanelArt::Button(Painter& p, Palette::Hue hue) {
    const double depth = 8;
    Box b = Inner(p, depth);
    Raised(p, b, 30, hue, depth);
    Rounded({b.x + 3, b.y + 3, b.w - 6, b.h - 6}, 27)(p);
    p.Stroke(P::kWhite.Alpha(0.35), 2);
}

void PanelArt::RoundButton(Painter& p, Palette::Hue hue) {
    const double depth = 6;
    // The radius comes from the width alone, so the picture must be tall enough for the circle,
    // its depth and the shadow.
    const double r = (p.Width() - 2 * kPad) / 2;
    const double cx = p.Width() / 2, cy = kPad + r;
    auto shape = [=](Painter& q) { q.Circle(cx, cy, r); };
    DropShadow(p, shape, depth);
    p.Body(shape, hue.face, hue.deep, depth, cy - r, cy + r);
    p.Circle(cx, cy, r - 3);
    p.Stroke(P::kWhite.Alpha(0.4), 2);
}

void PanelArt::SquareButton(Painter& p, Palette::Hue hue) {
    const double depth = 7;
    Box b = Inner(p, depth);
    Raised(p, b, 30, hue, depth);
    Rounded({b.x + 3, b.y + 3, b.w - 6, b.h - 6}, 27)(p);
    p.Stroke(P::kWhite.Alpha(0.35), 2);
}

void PanelArt::CloseButton(Painter& p) {
    RoundButton(p, P::kCoral);
    // Repeats the centre and radius of RoundButton; change them together or the cross drifts off
    // the disc.
    const double r = (p.Width() - 2 * kPad) / 2;
    const double cx = p.Width() / 2, cy = kPad + r, a = r * 0.38;
    cairo_t* cr = p.Cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - a, cy - a);
    cairo_line_to(cr, cx + a, cy + a);
    cairo_move_to(cr, cx + a, cy - a);
    cairo_line_to(cr, cx - a, cy + a);
    // The wider deep stroke keeps the path for the white one on top. With r = 50 they are 17 and
    // 10 wide, which leaves a 3.5 pixel border.
    p.Stroke(P::kCoral.deep, r * 0.34, true);
    p.Stroke(P::kWhite, r * 0.2);
}

void PanelArt::Toggle(Painter& p, bool on) {
    Box b = Inner(p);
    auto track = Rounded(b, b.h / 2);
    DropShadow(p, track, 0);
    P::Hue hue = on ? P::kGreen : P::kGrey;
    track(p);
    // Dark at the top and light below, the reverse of a raised face, so the track looks hollow.
    p.FillVertical(hue.deep, hue.face, b.y, b.y + b.h);
    InnerShade(p, track, b.y, b.h / 2, 0.25);
    // The knob shares its centre with the track's round end, which leaves an even 5 pixel gap: a
    // track 50 high gets a knob of radius 20, centred 25 from the end.
    const double r = b.h / 2 - 5;
    const double cx = on ? b.x + b.w - b.h / 2 : b.x + b.h / 2, cy = b.y + b.h / 2;
    auto knob = [=](Painter& q) { q.Circle(cx, cy, r); };
    p.SoftShadow(knob, 0, 3, 6, P::kShadow);
    p.Body(knob, P::kWhite, P::kCreamDeep, 0, cy - r, cy + r);
}

void PanelArt::StoreItem(Painter& p, bool best) {
    const P::Hue rim = best ? P::kGold : P::Hue{P::kCreamDeep, P::kWood.face};
    Box b = Inner(p, 5);
    Raised(p, b, 32, rim, 5);
    Box face{b.x + 8, b.y + 8, b.w - 16, b.h - 16};
    Rounded(face, 26)(p);
    p.FillVertical(P::kWhite, P::kCream, face.y, face.y + face.h);
}

void PanelArt::ThemeFrame(Painter& p, bool selected) {
    // The ring covers 12 to 20 pixels from the picture's edge and the card starts at 20, so they
    // meet without a gap.
    if (selected) SelectFrame(p, P::kGold);
    Box b{20, 20, p.Width() - 40, p.Height() - 40};
    DropShadow(p, Rounded(b, 22), 0);
    Rounded(b, 22)(p);
    p.Fill(P::kWhite, true);
    p.Stroke(selected ? P::kGold.deep : P::kCreamDeep, 4);
}

void PanelArt::SignInDay(Painter& p, int state, bool big) {
    // The state decides before the size does: `big` changes the rim only when the state is neither
    // 1 nor 2.
    const P::Hue rim = state == 1 ? P::kGold : (state == 2 ? P::kGrey : (big ? P::kPurple : P::kOrange));
    if (state == 1) {
        // Almost as large as the picture and painted first, so only its blurred border shows
        // around the body.
        Box glow{2, 2, p.Width() - 4, p.Height() - 4};
        p.SoftShadow(Rounded(glow, 30), 0, 0, 10, P::kGold.face);
    }
    const double depth = 5;
    Box b = Inner(p, depth);
    Raised(p, b, 26, rim, depth);
    // The face below a coloured header where the day's name is written.
    Box face{b.x + 8, b.y + 40, b.w - 16, b.h - 48};
    Rounded(face, 18)(p);
    p.FillVertical(P::kWhite, state == 2 ? P::kCreamDeep : P::kCream, face.y, face.y + face.h);
    if (state == 2) {
        const double cx = b.x + b.w - 26, cy = b.y + b.h - 26;
        IconArt::CheckBadge(p, cx, cy, 20);
    }
}

void PanelArt::DayCell(Painter& p, int state) {
    // States other than 1 and 2 fall through to the pale cream cell.
    const P::Hue hue = state == 2 ? P::kOrange : (state == 1 ? P::kWood : P::Hue{P::kCream, P::kCreamDeep});
    const double depth = 4;
    Box b = Inner(p, depth);
    Raised(p, b, 18, hue, depth);
}

void PanelArt::ChallengePip(Painter& p, bool won) {
    // The radius follows the width only, so the picture should be square; the 3 pixels keep
    // outline and shadow off the border.
    const double cx = p.Width() / 2, cy = p.Height() / 2, r = p.Width() / 2 - 3;
    if (!won) {
        // Pulled in by 2 so that the 3 pixel outline still ends within r.
        p.Circle(cx, cy, r - 2);
        p.Fill(P::kInk.Alpha(0.2), true);
        p.Stroke(P::kWhite.Alpha(0.8), 3);
        return;
    }
    auto star = [=](Painter& q) { q.Star(cx, cy, r, r * 0.5, 5); };
    p.SoftShadow(star, 0, 1, 3, P::kShadow);
    p.Body(star, P::kGold.face, P::kGold.deep, 0, cy - r, cy + r);
    star(p);
    p.Stroke(P::kGold.deep, 1.5);
}

void PanelArt::PriceTag(Painter& p) {
    Box b = Inner(p, 3);
    // A radius of half the height gives fully round ends.
    Raised(p, b, b.h / 2, P::Hue{P::kInk.Lighter(0.1), P::kInk.Darker(0.3)}, 3);
}

void PanelArt::CountBadge(Painter& p) {
    // Leaves 3 pixels at the top and sides for the white outline, and 5 at the bottom where the
    // shadow falls.
    Box b{3, 3, p.Width() - 6, p.Height() - 8};
    DropShadow(p, Rounded(b, b.h / 2), 0);
    Rounded(b, b.h / 2)(p);
    p.FillVertical(P::kCoral.face.Lighter(0.2), P::kCoral.deep, b.y, b.y + b.h, true);
    p.Stroke(P::kWhite, 3);
}

}  // namespace artgen
