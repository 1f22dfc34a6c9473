/*
 * Declares stateless drawing functions: each one paints a single picture through the Painter it is
 * given and leaves placement and scale to the caller. Because the functions are static and share
 * the parameter order painter, centre, size, a plain one can be stored directly as a callback.
 * Those with an extra argument, such as a colour or a flag, must be wrapped in a lambda that fixes
 * it.
 */
#pragma once

#include "tools/artgen/Painter.h"
#include "tools/artgen/Palette.h"

namespace artgen {

// Small pictures drawn around a centre (cx, cy) at a nominal size s (the side of the square
// the icon fills), so the same drawing serves a stand-alone sprite and a detail of a larger one.
class IconArt {
public:
    static void Coin(Painter& p, double cx, double cy, double s);
    static void CoinPile(Painter& p, double cx, double cy, double s);
    static void Bulb(Painter& p, double cx, double cy, double s);
    static void BallHint(Painter& p, double cx, double cy, double s);
    static void ThemePalette(Painter& p, double cx, double cy, double s);
    static void Refresh(Painter& p, double cx, double cy, double s);
    static void Gear(Painter& p, double cx, double cy, double s);
    static void Home(Painter& p, double cx, double cy, double s);
    // The manifest registers this twice, with off false for the plain note and true for the
    // struck-out one, so both states share one drawing and line up when swapped.
    static void MusicNote(Painter& p, double cx, double cy, double s, bool off);
    static void Speaker(Painter& p, double cx, double cy, double s, bool off);
    static void Cart(Painter& p, double cx, double cy, double s);
    static void MiniWheel(Painter& p, double cx, double cy, double s);
    static void Calendar(Painter& p, double cx, double cy, double s);
    static void PigFace(Painter& p, double cx, double cy, double s);
    static void GiftBox(Painter& p, double cx, double cy, double s, Palette::Hue box, Palette::Hue ribbon);
    static void Trophy(Painter& p, double cx, double cy, double s);
    static void Lock(Painter& p, double cx, double cy, double s);
    static void CheckBadge(Painter& p, double cx, double cy, double r);
    static void Check(Painter& p, double cx, double cy, double s);
    static void PlusBadge(Painter& p, double cx, double cy, double s);
    // With lit true this is the gold star, with false the grey one for a rating not chosen.
    static void StarIcon(Painter& p, double cx, double cy, double s, bool lit);
    static void Video(Painter& p, double cx, double cy, double s);
    static void Book(Painter& p, double cx, double cy, double s);
    static void StarJar(Painter& p, double cx, double cy, double s);
    // An arrow pointing at `angleDeg` (0 right, 90 down).
    static void Arrow(Painter& p, double cx, double cy, double s, double angleDeg, Palette::Hue hue);
    static void Info(Painter& p, double cx, double cy, double s);
    static void Mail(Painter& p, double cx, double cy, double s);
    static void Heart(Painter& p, double cx, double cy, double s);
    static void Spinner(Painter& p, double cx, double cy, double s);
    static void Hand(Painter& p, double cx, double cy, double s);
    // The colour is a plain Rgba here, not a Palette::Hue as in GiftBox and Arrow, so one flat
    // colour is all a caller can choose.
    static void Sparkle(Painter& p, double cx, double cy, double s, Rgba c);
    static void LightBurst(Painter& p, double cx, double cy, double s);
    static void Flag(Painter& p, double cx, double cy, double s);
};

}  // namespace artgen
