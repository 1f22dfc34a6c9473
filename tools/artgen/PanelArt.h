#pragma once

#include "tools/artgen/Painter.h"
#include "tools/artgen/Palette.h"

namespace artgen {

// Stretchable pieces of the interface: dialog panels, ribbons, cells, bars, bubbles and
// buttons. Each is drawn inside a margin that holds its soft shadow, with rounded corners
// that fit inside the nine-slice border the manifest gives it.
class PanelArt {
public:
    static constexpr double kPad = 6;         // margin on the left, right and top
    static constexpr double kPadBottom = 12;  // the shadow falls downwards

    static void Panel(Painter& p, Palette::Hue rim);
    static void Ribbon(Painter& p, Palette::Hue hue);
    static void Well(Painter& p);
    static void Card(Painter& p, Rgba face, Rgba line, double radius);
    static void SelectFrame(Painter& p, Palette::Hue hue);
    static void Pill(Painter& p, Rgba face, Rgba line, double lineWidth, bool shadow);
    static void LetterCell(Painter& p, bool filled);
    static void BarTrack(Painter& p);
    static void BarFill(Painter& p, Palette::Hue hue);
    static void Tooltip(Painter& p);
    static void Button(Painter& p, Palette::Hue hue);
    static void RoundButton(Painter& p, Palette::Hue hue);
    static void SquareButton(Painter& p, Palette::Hue hue);
    static void CloseButton(Painter& p);
    static void Toggle(Painter& p, bool on);
    static void StoreItem(Painter& p, bool best);
    static void ThemeFrame(Painter& p, bool selected);
    // A sign-in day box: 0 still to come, 1 due today, 2 claimed; `big` for the seventh day.
    static void SignInDay(Painter& p, int state, bool big);
    // A day of the challenge calendar: 0 plain, 1 past, 2 today.
    static void DayCell(Painter& p, int state);
    static void ChallengePip(Painter& p, bool won);
    static void PriceTag(Painter& p);
    static void CountBadge(Painter& p);
};

}  // namespace artgen
