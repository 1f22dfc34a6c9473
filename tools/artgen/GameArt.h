#pragma once

#include <string_view>
#include <utility>

#include "tools/artgen/Painter.h"
#include "tools/artgen/Palette.h"

namespace artgen {

// The larger pictures of the level screen and the dialogs: letter balls, praise badges,
// chests, the piggy bank, the lucky wheel, the gift pack and the store's product pictures.
class GameArt {
public:
    // A ball fills its picture; the game writes the letter on top, so no letter is drawn.
    static void Ball(Painter& p, Palette::Hue hue);
    static void HintRing(Painter& p);
    // The selected ball's ring: thick and dark between two white edges, so the selection reads
    // by shape and contrast on any ball colour and background, not by colour alone.
    static void SelectRing(Painter& p);

    // Praise badge `rank` 1..7 and the size it needs for its word.
    static std::string_view PraiseWord(int rank);
    static std::pair<int, int> PraiseSize(int rank);
    static void Praise(Painter& p, int rank);

    // A treasure chest; `gold` picks the gold-banded look, `open` shows the lid raised and
    // the glow of what is inside (coins, or a painter's palette for a theme).
    static void Chest(Painter& p, Palette::Hue wood, Palette::Hue bands, bool open, bool themeInside);
    static void PiggyBank(Painter& p);
    // The lucky wheel: eight sectors, sector k (1-based) centred 30 + 45 (k - 1) degrees
    // clockwise from the top, where the wheel's stop angles put each prize under the pointer.
    static void Wheel(Painter& p);
    static void WheelPointer(Painter& p);
    static void WheelHub(Painter& p);
    // One 45-degree sector with its tip at the bottom centre of the picture.
    static void WheelSector(Painter& p, bool lit);
    static void GiftPack(Painter& p);
    static void PictureFrame(Painter& p);
    static void Burst(Painter& p, Palette::Hue hue);
    static void NewBadge(Painter& p);
    // Store product pictures: coins by size 1..5, the hint pack and the free offer.
    static void StoreCoins(Painter& p, int size);
    static void StoreHints(Painter& p);
    static void StoreFree(Painter& p);
};

}  // namespace artgen
