/*
 * Builds the catalogue of pictures the generator can draw, each entry pairing a name, a size and a
 * description with a closure that paints it. The group functions append to one Builder in a fixed
 * order, and the finished list is moved into a static that is filled on the first request and
 * shared afterwards. No picture is painted while the list is built: the closures run only when a
 * caller invokes them with a Painter. They therefore capture what they need by value, since the
 * locals they were made from are gone by then.
 */
#include "tools/artgen/Manifest.h"

#include <string>
#include <utility>

#include "tools/artgen/GameArt.h"
#include "tools/artgen/IconArt.h"
#include "tools/artgen/MapArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/PanelArt.h"
#include "tools/artgen/SceneArt.h"

namespace artgen {

namespace {

using P = Palette;
using Draw = std::function<void(Painter&)>;
// These strings are both the atlas field of the entries and the result of Manifest::Atlases(), so
// a new sheet needs a constant here and a place in that list.
constexpr const char* kGameUI = "UI/GameUI";
constexpr const char* kLvUI = "UI/LvUI";
// The loading screen's own small sheet: the first frame draws it while the big atlases are
// still undecoded.
constexpr const char* kLoading = "UI/Loading";

// Collects entries in call order. Its methods differ only in the fields they fill in for the
// caller: Sprite supplies an empty border, Icon also supplies the centre and size, and Picture
// leaves the atlas empty.
class Builder {
public:
    std::vector<SpriteEntry> list;

    // The first and third border numbers lie along the width, the second and fourth along the
    // height. For panel_title, 90 + 90 leaves 180 of 360 columns free and 54 + 54 leaves 2 of 110
    // rows. Each pair must stay within its side, or the fixed edges would overlap.
    void Add(std::string atlas, std::string name, int w, int h, std::array<int, 4> border, std::string shows,
             Draw draw) {
        // The arguments arrive by value and are moved on, so forwarding from Sprite or Icon does
        // not copy the strings again. The closing false is the opaque flag: whatever goes into an
        // atlas through here is marked as having transparency.
        list.push_back(
            {std::move(atlas), std::move(name), w, h, border, std::move(shows), std::move(draw), false});
    }
    void Sprite(std::string atlas, std::string name, int w, int h, std::string shows, Draw draw) {
        Add(std::move(atlas), std::move(name), w, h, {0, 0, 0, 0}, std::move(shows), std::move(draw));
    }
    // An icon centred in its square, drawn a little smaller to leave room for its shadow.
    void Icon(std::string atlas, std::string name, int side, std::string shows,
              std::function<void(Painter&, double, double, double)> icon) {
        // The offset of 2 lifts the icon so that more room is left below it than above. For a side
        // of 84 the centre is (42, 40) and the size 70.56, which leaves about 4.7 above and 8.7
        // below. The offset is fixed while the size scales, so larger icons are lifted by a
        // smaller share. Dividing by 2.0 keeps the half pixel of an odd side.
        Sprite(std::move(atlas), std::move(name), side, side, std::move(shows),
               [icon, side](Painter& p) { icon(p, side / 2.0, side / 2.0 - 2, side * 0.84); });
    }
    // A picture outside the atlases: the empty atlas name marks it, and the name field holds a
    // path instead of a sprite name. The caller must state whether it is opaque, and here only the
    // full 720 by 1280 backgrounds are.
    void Picture(std::string path, int w, int h, bool opaque, std::string shows, Draw draw) {
        list.push_back({"", std::move(path), w, h, {0, 0, 0, 0}, std::move(shows), std::move(draw), opaque});
    }
};

// Variants of one element, such as the letter slots, the store rows or the theme frames, are
// registered with the same size and border, so one can replace another without moving the content
// laid over it. Keep them equal when changing either.
void Panels(Builder& b) {
    const auto G = kGameUI;
    b.Add(G, "panel", 200, 200, {64, 64, 64, 64}, "dialog panel: orange rim around a cream face",
          [](Painter& p) { PanelArt::Panel(p, P::kOrange); });
    b.Add(G, "panel_blue", 200, 200, {64, 64, 64, 64}, "dialog panel with a blue rim (settings, calendar)",
          [](Painter& p) { PanelArt::Panel(p, P::kBlue); });
    b.Add(G, "panel_title", 360, 110, {90, 54, 90, 54}, "title ribbon across the top of a dialog",
          [](Painter& p) { PanelArt::Ribbon(p, P::kCoral); });
    b.Add(G, "panel_inner", 120, 120, {36, 36, 36, 36}, "sunken cream well inside a panel",
          [](Painter& p) { PanelArt::Well(p); });
    b.Add(G, "frame_cell", 120, 120, {40, 40, 40, 40}, "white rounded card: a good's cell, an item box",
          [](Painter& p) { PanelArt::Card(p, P::kWhite, P::kCreamDeep, 24); });
    b.Add(G, "frame_select", 140, 140, {48, 48, 48, 48}, "gold glowing frame around a selected cell or day",
          [](Painter& p) { PanelArt::SelectFrame(p, P::kGold); });
    b.Add(G, "word_row", 200, 72, {34, 30, 34, 30}, "translucent pill behind one word's row of letter slots",
          [](Painter& p) { PanelArt::Pill(p, P::kWhite.Alpha(0.35), P::kWhite.Alpha(0.7), 2, false); });
    b.Add(G, "letter_cell", 72, 72, {24, 24, 24, 24}, "empty letter slot of the word panel",
          [](Painter& p) { PanelArt::LetterCell(p, false); });
    b.Add(G, "letter_cell_filled", 72, 72, {24, 24, 24, 24}, "orange letter slot of a found word",
          [](Painter& p) { PanelArt::LetterCell(p, true); });
    b.Add(G, "preview_box", 240, 84, {40, 36, 40, 36}, "dark pill previewing the letters being selected",
          [](Painter& p) { PanelArt::Pill(p, P::kInk.Alpha(0.6), P::kWhite.Alpha(0.7), 3, false); });
    b.Add(G, "counter_pill", 200, 64, {32, 28, 32, 28}, "dark pill behind the gold and hint counters",
          [](Painter& p) { PanelArt::Pill(p, P::kInk.Alpha(0.5), P::kWhite.Alpha(0.55), 2, false); });
    // The zero second and fourth numbers keep no fixed rows, so only the width has protected ends.
    // Each end is 22 wide, half the height of 44, which is just enough for a half-round cap. The
    // fills below repeat the size and border so that they line up with this track.
    b.Add(G, "bar_bg", 200, 44, {22, 0, 22, 0}, "progress bar track",
          [](Painter& p) { PanelArt::BarTrack(p); });
    b.Add(G, "bar_fill", 200, 44, {22, 0, 22, 0}, "progress bar fill, green",
          [](Painter& p) { PanelArt::BarFill(p, P::kGreen); });
    b.Add(G, "bar_fill_gold", 200, 44, {22, 0, 22, 0}, "progress bar fill, gold (chest and theme bars)",
          [](Painter& p) { PanelArt::BarFill(p, P::kGold); });
    // The border is uneven because of the tail: 56 + 40 keeps 96 of the 130 rows fixed and leaves
    // 34 to stretch, so the tail is not distorted when the bubble grows.
    b.Add(G, "tooltip", 180, 130, {44, 56, 44, 40}, "white speech bubble with its tail at the bottom",
          [](Painter& p) { PanelArt::Tooltip(p); });
    b.Add(G, "store_item", 560, 160, {70, 70, 70, 70}, "store product row",
          [](Painter& p) { PanelArt::StoreItem(p, false); });
    b.Add(G, "store_item_best", 560, 160, {70, 70, 70, 70}, "store product row with a gold rim (best value)",
          [](Painter& p) { PanelArt::StoreItem(p, true); });
    b.Add(G, "theme_frame", 200, 260, {56, 56, 56, 56}, "frame of a theme's preview in the theme list",
          [](Painter& p) { PanelArt::ThemeFrame(p, false); });
    b.Add(G, "theme_frame_selected", 200, 260, {56, 56, 56, 56}, "theme preview frame of the chosen theme",
          [](Painter& p) { PanelArt::ThemeFrame(p, true); });
    // The number passed to SignInDay selects the state: 0 still to come, 1 due today, 2 already
    // claimed. The last argument asks for the wide seventh-day layout.
    b.Add(G, "signin_day", 150, 180, {50, 50, 50, 60}, "sign-in day box still to come (orange header)",
          [](Painter& p) { PanelArt::SignInDay(p, 0, false); });
    b.Add(G, "signin_day_today", 150, 180, {50, 50, 50, 60}, "sign-in day box due today (gold, glowing)",
          [](Painter& p) { PanelArt::SignInDay(p, 1, false); });
    b.Add(G, "signin_day_claimed", 150, 180, {50, 50, 50, 60}, "sign-in day box already claimed (grey, tick)",
          [](Painter& p) { PanelArt::SignInDay(p, 2, false); });
    // The wide box has its own size and border, so it is not interchangeable with the three boxes
    // above. It is registered in state 0 only.
    b.Add(G, "signin_day7", 320, 180, {60, 50, 60, 60}, "the wide seventh-day box (purple header)",
          [](Painter& p) { PanelArt::SignInDay(p, 0, true); });
    // DayCell numbers its states differently from SignInDay: 0 is a plain day, 1 a past one and 2
    // today, whereas 1 means today for the sign-in box. Do not carry a number over from one to the
    // other.
    b.Add(G, "day_cell", 84, 84, {30, 30, 30, 30}, "challenge calendar day",
          [](Painter& p) { PanelArt::DayCell(p, 0); });
    b.Add(G, "day_cell_past", 84, 84, {30, 30, 30, 30}, "challenge calendar day in the past",
          [](Painter& p) { PanelArt::DayCell(p, 1); });
    b.Add(G, "day_cell_today", 84, 84, {30, 30, 30, 30}, "challenge calendar day: today",
          [](Painter& p) { PanelArt::DayCell(p, 2); });
    b.Sprite(G, "pip_empty", 32, 32, "challenge pip: not won",
             [](Painter& p) { PanelArt::ChallengePip(p, false); });
    b.Sprite(G, "pip_won", 32, 32, "challenge pip: won (gold star)",
             [](Painter& p) { PanelArt::ChallengePip(p, true); });
    b.Add(G, "price_tag", 120, 56, {28, 24, 28, 24}, "dark pill under a price or a hint's cost",
          [](Painter& p) { PanelArt::PriceTag(p); });
    // Nearly the whole badge is border: 20 + 20 of 44 columns and 22 + 22 of 48 rows, so a 4 by 4
    // patch in the middle is all that stretches and the round ends keep their shape when the count
    // gets longer.
    b.Add(G, "badge_count", 44, 48, {20, 22, 20, 22}, "red count badge (number of hints held)",
          [](Painter& p) { PanelArt::CountBadge(p); });
}

// Registers three shapes for each of four hues, then one grey version of each shape. The grey
// sprites carry no hue in their names because one serves as the disabled look for all four
// colours.
void Buttons(Builder& b) {
    const auto G = kGameUI;
    // Shared by the coloured and the disabled buttons, so switching to the grey sprite keeps the
    // same stretch area: 140 by 14 for a wide button and 40 by 46 for a square one.
    const std::array<int, 4> wide = {50, 46, 50, 40}, square = {40, 46, 40, 40};
    // The text becomes part of the sprite name, so "green" gives btn_green, btn_round_green and
    // btn_square_green. Renaming an entry here renames three sprites.
    const std::pair<const char*, P::Hue> hues[] = {
        {"green", P::kGreen}, {"orange", P::kOrange}, {"blue", P::kBlue}, {"purple", P::kPurple}};
    for (const auto& entry : hues) {
        // Named copies: a lambda may not capture a structured binding in every compiler.
        const char* name = entry.first;
        // Captured by value below, because the closures are called long after this loop and its
        // array are gone.
        const P::Hue hue = entry.second;
        b.Add(G, std::string("btn_") + name, 240, 100, wide, std::string(name) + " button",
              [hue](Painter& p) { PanelArt::Button(p, hue); });
        // The zero border makes this the same kind of entry as a call to Sprite: a round button is
        // not meant to stretch.
        b.Add(G, std::string("btn_round_") + name, 110, 120, {0, 0, 0, 0},
              std::string("round ") + name + " button", [hue](Painter& p) { PanelArt::RoundButton(p, hue); });
        b.Add(G, std::string("btn_square_") + name, 120, 132, square,
              std::string("square ") + name + " button",
              [hue](Painter& p) { PanelArt::SquareButton(p, hue); });
    }
    b.Add(G, "btn_disabled", 240, 100, wide, "grey button: disabled look of every wide button",
          [](Painter& p) { PanelArt::Button(p, P::kGrey); });
    b.Sprite(G, "btn_round_disabled", 110, 120, "grey round button: disabled look",
             [](Painter& p) { PanelArt::RoundButton(p, P::kGrey); });
    b.Add(G, "btn_square_disabled", 120, 132, square, "grey square button: disabled look",
          [](Painter& p) { PanelArt::SquareButton(p, P::kGrey); });
    b.Sprite(G, "btn_close", 80, 88, "round red close button with a white cross",
             [](Painter& p) { PanelArt::CloseButton(p); });
    b.Sprite(G, "toggle_on", 128, 76, "switch turned on (green, knob right)",
             [](Painter& p) { PanelArt::Toggle(p, true); });
    b.Sprite(G, "toggle_off", 128, 76, "switch turned off (grey, knob left)",
             [](Painter& p) { PanelArt::Toggle(p, false); });
}

void Icons(Builder& b) {
    const auto G = kGameUI;
    using I = IconArt;
    // Coin has exactly the painter, centre and size signature that Icon expects, so it is passed
    // by name. The entries below that use a lambda do so to fix an additional argument.
    b.Icon(G, "gold", 64, "gold coin (flying coins, counters)", I::Coin);
    // Goods by PropID: 0 gold, 1 word hint, 2 ball hint, 3 theme.
    const std::pair<const char*, std::function<void(Painter&, double, double, double)>> goods[] = {
        {"gold coins", I::CoinPile},
        {"word hint: a light bulb", I::Bulb},
        {"ball hint: a ball in a gold ring", I::BallHint},
        {"theme: a painter's palette", I::ThemePalette}};
    // The index is the PropID and ends up in the sprite name, so the order of goods must not
    // change. A new good needs both a new row at the end and a higher bound here. For id 2 the
    // loop yields prop2 and prop2_0, both drawn by BallHint.
    for (int id = 0; id < 4; ++id) {
        b.Icon(G, "prop" + std::to_string(id), 84,
               std::string("good icon (wheel, sign-in): ") + goods[id].first, goods[id].second);
        // The same drawing again at a side of 128, so Icon passes a size of 107.52 instead of
        // 70.56. The suffix _0 marks the large version.
        b.Icon(G, "prop" + std::to_string(id) + "_0", 128,
               std::string("large good icon (reward dialog): ") + goods[id].first, goods[id].second);
    }
    const int s = 84;
    b.Icon(G, "icon_refresh", s, "refresh the balls: two green arrows", I::Refresh);
    b.Icon(G, "icon_settings", s, "settings gear", I::Gear);
    b.Icon(G, "icon_home", s, "home: a little house", I::Home);
    b.Icon(G, "icon_music", s, "music on: a note",
           [](Painter& p, double x, double y, double z) { I::MusicNote(p, x, y, z, false); });
    b.Icon(G, "icon_music_off", s, "music off: a struck-out note",
           [](Painter& p, double x, double y, double z) { I::MusicNote(p, x, y, z, true); });
    b.Icon(G, "icon_sound", s, "sound on: a speaker",
           [](Painter& p, double x, double y, double z) { I::Speaker(p, x, y, z, false); });
    b.Icon(G, "icon_sound_off", s, "sound off: a speaker with a cross",
           [](Painter& p, double x, double y, double z) { I::Speaker(p, x, y, z, true); });
    b.Icon(G, "icon_store", s, "store: a shopping cart", I::Cart);
    b.Icon(G, "icon_wheel", s, "lucky wheel shortcut", I::MiniWheel);
    b.Icon(G, "icon_signin", s, "daily sign-in: a calendar page with a tick", I::Calendar);
    b.Icon(G, "icon_pig", s, "piggy bank: a pig's face", I::PigFace);
    b.Icon(G, "icon_gift", s, "gift pack: a wrapped present",
           [](Painter& p, double x, double y, double z) { I::GiftBox(p, x, y, z, P::kCoral, P::kGold); });
    b.Icon(G, "icon_challenge", s, "daily challenge: a trophy", I::Trophy);
    b.Icon(G, "icon_theme", s, "themes: a painter's palette", I::ThemePalette);
    b.Icon(G, "icon_lock", s, "padlock", I::Lock);
    b.Icon(G, "icon_check", s, "green tick", I::Check);
    b.Icon(G, "icon_plus", s, "green plus badge (buy more)", I::PlusBadge);
    b.Icon(G, "icon_star", s, "gold star",
           [](Painter& p, double x, double y, double z) { I::StarIcon(p, x, y, z, true); });
    b.Icon(G, "icon_video", s, "rewarded video: a camera", I::Video);
    b.Icon(G, "icon_book", s, "dictionary: an open book", I::Book);
    b.Icon(G, "icon_bonus", s, "bonus words: a jar of stars", I::StarJar);
    // Angles start at the right and grow clockwise on screen, so 180 points left.
    b.Icon(G, "icon_back", s, "back: an arrow to the left",
           [](Painter& p, double x, double y, double z) { I::Arrow(p, x, y, z, 180, P::kOrange); });
    b.Icon(G, "icon_info", s, "information", I::Info);
    b.Icon(G, "icon_mail", s, "feedback: an envelope", I::Mail);
    b.Icon(G, "icon_heart", s, "rate us: a heart", I::Heart);
    b.Icon(G, "spinner", 96, "waiting spinner: a ring of fading dots", I::Spinner);
    b.Icon(G, "tutorial_hand", 120, "tutorial pointer: a hand, finger tip at the top left", I::Hand);
    // Registered as a plain sprite to bypass the shrinking and the lift of Icon. The sparkle stays
    // exactly centred and fills 44 of 48, leaving 2 on each side, where Icon would have given
    // 40.32 and a centre at (24, 22).
    b.Sprite(G, "sparkle", 48, 48, "four-pointed sparkle (effects)",
             [](Painter& p) { I::Sparkle(p, 24, 24, 44, P::kWhite); });
    // Also centred by hand, with a size equal to the full side of 256: the rays may reach the
    // edge, and no room is kept for a shadow.
    b.Sprite(G, "light_burst", 256, 256, "light rays behind a reward",
             [](Painter& p) { I::LightBurst(p, 128, 128, 256); });
    // The pair differs only in the lit flag and shares the side of 96, so a chosen star covers an
    // empty one exactly. star_full is the same drawing as icon_star, at a larger size.
    b.Icon(G, "star_empty", 96, "rating star, not chosen (grey)",
           [](Painter& p, double x, double y, double z) { I::StarIcon(p, x, y, z, false); });
    b.Icon(G, "star_full", 96, "rating star, chosen (shining gold)",
           [](Painter& p, double x, double y, double z) { I::StarIcon(p, x, y, z, true); });
    b.Sprite(G, "badge_new", 88, 52, "green NEW badge", [](Painter& p) { GameArt::NewBadge(p); });
    b.Sprite(G, "badge_burst", 104, 104, "red starburst badge for an offer",
             [](Painter& p) { GameArt::Burst(p, P::kCoral); });
}

void GamePictures(Builder& b) {
    const auto G = kGameUI;
    // The normal look builds its own two-colour hue in place, while the selected looks take theirs
    // from the palette. All three share one size and one drawing, so selecting a ball changes its
    // colour and not its outline.
    b.Sprite(G, "ball", 128, 128, "letter ball, normal look (cream); the game writes the letter",
             [](Painter& p) {
                 GameArt::Ball(p, {Rgba::Hex(0xFFF3DC), Rgba::Hex(0xD9A86A)});
             });
    b.Sprite(G, "purple-ball", 128, 128, "letter ball, selected look of the first levels (purple)",
             [](Painter& p) { GameArt::Ball(p, P::kPurple); });
    b.Sprite(G, "green-ball", 128, 128,
             "letter ball, selected look of later levels and the challenge (green)",
             [](Painter& p) { GameArt::Ball(p, P::kGreen); });
    b.Sprite(G, "ball_hint", 152, 152, "gold hint ring around a ball chosen by the ball hint",
             [](Painter& p) { GameArt::HintRing(p); });
    // A picture of its own, beside the atlas, so the sheet keeps its layout.
    b.Picture("UI/Cues/select_ring", 160, 160, false,
              "selected ball: dark ring between white edges with a drop shadow (not colour alone)",
              [](Painter& p) { GameArt::SelectRing(p); });
    // Ranks count from 1 and form the end of the name, rword1 to rword7. PraiseSize and PraiseWord
    // are asked for the same rank that the closure later draws, so the canvas and the description
    // follow the badge.
    for (int rank = 1; rank <= 7; ++rank) {
        auto [w, h] = GameArt::PraiseSize(rank);
        b.Sprite(G, "rword" + std::to_string(rank), w, h,
                 std::string("praise badge \"") + std::string(GameArt::PraiseWord(rank)) + "\"",
                 [rank](Painter& p) { GameArt::Praise(p, rank); });
    }
    // The first hue is the body and the second the bands. The first flag opens the lid, and the
    // second selects the theme chest, which is used for the gift-2 sprites of the map.
    b.Sprite(G, "chest_closed", 180, 160, "wooden chest, closed (reward dialog, calendar's final chest)",
             [](Painter& p) { GameArt::Chest(p, P::kWood, P::kGrey, false, false); });
    b.Sprite(G, "chest_open", 180, 160, "wooden chest, open, full of coins",
             [](Painter& p) { GameArt::Chest(p, P::kWood, P::kGrey, true, false); });
    b.Sprite(G, "chest_gold_closed", 180, 160, "gold-banded chest, closed",
             [](Painter& p) { GameArt::Chest(p, P::kWood, P::kGold, false, false); });
    b.Sprite(G, "chest_gold_open", 180, 160, "gold-banded chest, open, full of coins",
             [](Painter& p) { GameArt::Chest(p, P::kWood, P::kGold, true, false); });
    b.Sprite(G, "pacture", 100, 100, "gold picture frame around a theme icon (theme reward)",
             [](Painter& p) { GameArt::PictureFrame(p); });
    b.Sprite(G, "piggy_bank", 240, 200, "piggy bank with a coin going in",
             [](Painter& p) { GameArt::PiggyBank(p); });
    // By this rule sector 1 is centred at 30 degrees and sector 8 at 345, each reaching 22.5
    // degrees to both sides. The top of the unturned wheel therefore lies in sector 8, which runs
    // from 322.5 to 7.5, and not on a boundary. To bring sector k under the pointer, turn the
    // wheel clockwise by 360 minus its centre angle: 330 degrees for sector 1.
    b.Sprite(G, "wheel", 480, 480,
             "lucky wheel: eight sectors, sector k centred 30 + 45(k-1) degrees clockwise from the top",
             [](Painter& p) { GameArt::Wheel(p); });
    b.Sprite(G, "wheel_pointer", 90, 124, "wheel pointer, pointing down onto the wheel's top",
             [](Painter& p) { GameArt::WheelPointer(p); });
    b.Sprite(G, "wheel_hub", 120, 120, "gold hub at the wheel's centre",
             [](Painter& p) { GameArt::WheelHub(p); });
    // The canvas suits a wedge with its tip at the bottom: at a radius of 212, a 45-degree sector
    // is about 162 wide, which fits into 170. The lit version must keep this size so that it
    // covers the same sector.
    b.Sprite(G, "wheel_sector", 170, 212, "one 45-degree wheel sector, tip at the bottom centre",
             [](Painter& p) { GameArt::WheelSector(p, false); });
    b.Sprite(G, "wheel_sector_lit", 170, 212, "the winning sector's glow, tip at the bottom centre",
             [](Painter& p) { GameArt::WheelSector(p, true); });
    b.Sprite(G, "gift_pack", 220, 220, "gift pack: a present in a burst of light",
             [](Painter& p) { GameArt::GiftPack(p); });
    const char* coins[] = {"a few coins", "a pouch of coins", "a heap of coins", "a chest of coins",
                           "a gold chest overflowing with coins"};
    // Sizes count from 1 but the array from 0, hence size - 1: store_coins_1 is described as "a
    // few coins" and store_coins_5 as the overflowing gold chest. The upper bound must match the
    // number of descriptions.
    for (int size = 1; size <= 5; ++size)
        b.Sprite(G, "store_coins_" + std::to_string(size), 160, 120,
                 std::string("store product picture: ") + coins[size - 1],
                 [size](Painter& p) { GameArt::StoreCoins(p, size); });
    b.Sprite(G, "store_hints", 160, 120, "store product picture: the hint pack",
             [](Painter& p) { GameArt::StoreHints(p); });
    b.Sprite(G, "store_free", 160, 120, "store product picture: free coins for a video",
             [](Painter& p) { GameArt::StoreFree(p); });
}

// Fills the map atlas first and then adds standalone pictures for flowers and map pages, which are
// not part of any sheet.
void MapPictures(Builder& b) {
    const auto L = kLvUI;
    const char* states[] = {"lv_passed", "lv_current", "lv_locked"};
    const char* shows[] = {"level button: passed (green, tick)",
                           "level button: to play next (orange, glowing)",
                           "level button: locked (grey, padlock)"};
    // The index picks the name and the description and is also the state given to LevelButton, so
    // both arrays must keep the order passed, current, locked. The loop variable is captured by
    // value, or all three closures would refer to a variable that no longer exists.
    for (int s = 0; s < 3; ++s)
        b.Sprite(L, states[s], 112, 124, shows[s], [s](Painter& p) { MapArt::LevelButton(p, s); });
    b.Sprite(L, "lv_unlock_badge", 56, 56, "badge on a level that opens the flower harvest",
             [](Painter& p) { MapArt::UnlockBadge(p); });
    // The chest drawing from the game atlas, registered again for this sheet on a smaller canvas.
    // No size is passed to Chest, so the Painter is the only source it has for the new dimensions.
    b.Sprite(L, "gift-1", 150, 134, "gold chest on the map, closed",
             [](Painter& p) { GameArt::Chest(p, P::kWood, P::kGold, false, false); });
    b.Sprite(L, "gift-1-open", 150, 134, "gold chest on the map, opened",
             [](Painter& p) { GameArt::Chest(p, P::kWood, P::kGold, true, false); });
    b.Sprite(L, "gift-2", 150, 134, "theme chest on the map, closed (purple)",
             [](Painter& p) { GameArt::Chest(p, P::kPurple, P::kGold, false, true); });
    b.Sprite(L, "gift-2-2", 150, 134, "theme chest on the map, opened, a palette inside",
             [](Painter& p) { GameArt::Chest(p, P::kPurple, P::kGold, true, true); });
    b.Sprite(L, "map_arrow", 80, 100, "arrow bobbing over the level to play",
             [](Painter& p) { MapArt::SelectArrow(p); });
    b.Sprite(L, "map_circles", 180, 72, "selection rings under the level to play",
             [](Painter& p) { MapArt::SelectCircles(p); });
    // NavButton selects its symbol by number: 0 for up, 1 for down, 2 for the flag.
    b.Sprite(L, "btn_map_next", 110, 120, "round button: next map (up)",
             [](Painter& p) { MapArt::NavButton(p, 0); });
    b.Sprite(L, "btn_map_prev", 110, 120, "round button: previous map (down)",
             [](Painter& p) { MapArt::NavButton(p, 1); });
    b.Sprite(L, "btn_origin", 110, 120, "round button: back to the level to play (a flag)",
             [](Painter& p) { MapArt::NavButton(p, 2); });
    // Only the background, with a border that leaves 52 by 58 to stretch. The basket is a separate
    // sprite, so one icon serves both the grey and the green state.
    b.Add(L, "harvest_0", 132, 144, {40, 46, 40, 40}, "harvest button background: not ready (grey)",
          [](Painter& p) { MapArt::HarvestButton(p, false); });
    b.Add(L, "harvest_1", 132, 144, {40, 46, 40, 40}, "harvest button background: ready (green, glowing)",
          [](Painter& p) { MapArt::HarvestButton(p, true); });
    b.Sprite(L, "icon_harvest", 100, 100, "harvest icon: a basket of flowers",
             [](Painter& p) { MapArt::Basket(p); });
    b.Sprite(L, "map_loading", 100, 100, "spinner of the map-switching overlay",
             [](Painter& p) { MapArt::LoadingIcon(p); });

    b.Picture("Flowers/soil", 140, 72, false, "flower plot: a mound of soil",
              [](Painter& p) { MapArt::Soil(p); });
    b.Picture("Flowers/seedling", 80, 100, false, "flower plot: a two-leaf seedling",
              [](Painter& p) { MapArt::Seedling(p); });
    // A single picture with both parts, 150 high, which is less than the 172 of the two separate
    // pictures stacked.
    b.Picture("Flowers/soil_seedling", 140, 150, false, "flower plot: the soil with its seedling",
              [](Painter& p) { MapArt::SoilSeedling(p); });
    const char* kinds[] = {"red tulip",        "sunflower",    "pink blossom",
                           "blue star flower", "purple daisy", "orange marigold"};
    // The bound comes from MapArt while the descriptions are listed here, so raising kFlowerKinds
    // requires another entry in kinds, or kinds[k - 1] reads past its end. Each kind gives two
    // pictures with the same number, and the bloom has the larger canvas.
    for (int k = 1; k <= MapArt::kFlowerKinds; ++k) {
        b.Picture("Flowers/bud_" + std::to_string(k), 100, 140, false,
                  std::string("flower kind ") + std::to_string(k) + " in bud (" + kinds[k - 1] + ")",
                  [k](Painter& p) { MapArt::Bud(p, k); });
        b.Picture("Flowers/flower_" + std::to_string(k), 120, 170, false,
                  std::string("flower kind ") + std::to_string(k) + " in bloom (" + kinds[k - 1] + ")",
                  [k](Painter& p) { MapArt::Flower(p, k); });
    }
    const char* pages[] = {"meadow with a pond", "orchard",         "river with a bridge",
                           "flower field",       "pines and rocks", "lakeside"};
    // As with the flowers, pages needs one entry for each of the kPages pages. The trail crosses
    // the top and bottom edges at x = 360, the middle of the 720 width, so that pages placed above
    // one another join in any order.
    for (int page = 1; page <= MapArt::kPages; ++page)
        b.Picture("MapBgs/page_" + std::to_string(page), 720, 1280, true,
                  std::string("map page: ") + pages[page - 1] + ", the trail entering and leaving at x = 360",
                  [page](Painter& p) { MapArt::Page(p, page); });
}

// The same drawings as the game atlas's bar, in a sheet of their own.
void LoadingScreen(Builder& b) {
    // The name repeats one in the game atlas, so a sprite is identified by atlas and name
    // together, not by name alone. Size and border match the other bar as well, and a change to
    // one should be made to both.
    b.Add(kLoading, "bar_bg", 200, 44, {22, 0, 22, 0}, "loading bar track",
          [](Painter& p) { PanelArt::BarTrack(p); });
    b.Add(kLoading, "bar_fill", 200, 44, {22, 0, 22, 0}, "loading bar fill, green",
          [](Painter& p) { PanelArt::BarFill(p, P::kGreen); });
}

void Themes(Builder& b) {
    // Theme numbers start at 1 and go into both paths, so a theme's background and icon are tied
    // together by number. The theme's name appears only in the descriptions, and renaming a theme
    // moves no files.
    for (int t = 1; t <= SceneArt::kThemes; ++t) {
        const std::string name(SceneArt::ThemeName(t));
        b.Picture("Background/Theme" + std::to_string(t), 720, 1280, true, "level background: " + name,
                  [t](Painter& p) { SceneArt::Theme(p, t); });
        b.Picture("UI/ThemeIcon/bg-" + std::to_string(t), 160, 170, false, "theme icon: " + name,
                  [t](Painter& p) { SceneArt::Icon(p, t); });
    }
}

// The order of these calls is the order of the entries in the finished list.
std::vector<SpriteEntry> Build() {
    Builder b;
    Panels(b);
    Buttons(b);
    Icons(b);
    GamePictures(b);
    MapPictures(b);
    Themes(b);
    LoadingScreen(b);
    // The list is a member of b, not a local variable in its own right, so a plain return would
    // copy every entry. The move hands over the storage, and b is destroyed right after.
    return std::move(b.list);
}

}  // namespace

// The first call builds the list, and later calls return the same one. Initialising a local static
// is thread-safe, and the reference stays valid until the program ends.
const std::vector<SpriteEntry>& Manifest::Sprites() {
    static const std::vector<SpriteEntry> sprites = Build();
    return sprites;
}

// Returns a fresh vector on each call. The empty atlas name of the standalone pictures is not in
// it, so code that goes through the sheets by these names has to handle those pictures separately.
std::vector<std::string> Manifest::Atlases() {
    return {kGameUI, kLvUI, kLoading};
}

}  // namespace artgen
