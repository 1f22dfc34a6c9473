/*
 * Draws small scenes and compares single pixels with the colours expected there, covering draw
 * order, transforms, group alpha, masks, fills, sprites, slicing and a material. Several tests
 * walk through a table of cases and call ResetScene before building each one, so that nothing from
 * the previous case stays in the picture. Canvas points have their origin in the middle of the
 * window with y upwards, while the texture painters count rows from the top.
 */
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/RenderFixture.h"

using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::Node;
using engine::Vec2;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A canvas point and whether the image under test should show there. Each test decides which
// colours stand for covered and uncovered.
struct Probe {
    Vec2 point;
    bool covered;
};

class RenderImageTest : public RenderTest {};

TEST_F(RenderImageTest, ImageFillsItsRectangleOnly) {
    AddImage("Panel", {100, 200}, {200, 100}, kRed);
    Render();
    EXPECT_TRUE(Near(At(100, 200), 255, 0, 0)) << At(100, 200);
    // Centred on (100, 200) and 200 x 100 in size, the panel spans x 0 to 200 and y 150 to 250.
    // The edge probes sit 5 units inside or outside those limits, so an error of a few units in
    // position or size shows.
    const Probe probes[] = {
        {{5, 155}, true},   {{195, 245}, true},  {{5, 245}, true},    {{195, 155}, true},
        {{-5, 200}, false}, {{205, 200}, false}, {{100, 145}, false}, {{100, 255}, false},
    };
    for (auto& p : probes) {
        Px px = At(p.point);
        EXPECT_EQ(Near(px, 255, 0, 0), p.covered) << p.point.x << "," << p.point.y << " " << px;
        // Not being red is too weak a check for an uncovered point, because some other colour
        // would pass it.
        if (!p.covered) {
            EXPECT_TRUE(Near(px, 0, 0, 0)) << "background is black, got " << px;
        }
    }
}

TEST_F(RenderImageTest, LaterSiblingsAndChildrenDrawOnTopAndInactiveOrDisabledAreSkipped) {
    // Back covers -150 to 150 on both axes, so the images probed below all lie over red, and one
    // that is skipped leaves red in its place.
    Image* back = AddImage("Back", {0, 0}, {300, 300}, kRed);
    AddImage("Child", {-100, 0}, {50, 50}, kGreen, back->GetNode());
    AddImage("Front", {100, 0}, {50, 50}, kBlue);
    Image* hidden = AddImage("Hidden", {0, 100}, {50, 50}, kBlue);
    hidden->GetNode()->SetActive(false);
    Image* disabled = AddImage("Disabled", {0, -100}, {50, 50}, kBlue);
    // The node stays active here and only its image component is switched off, unlike Hidden,
    // whose whole node is inactive.
    disabled->SetEnabled(false);
    Image* hiddenParent = AddImage("HiddenParent", {-100, 100}, {10, 10}, kRed);
    // Moved 200 down from a parent at (-100, 100), the child would show at (-100, -100), where
    // only Back lies otherwise.
    AddImage("ChildOfHidden", {0, 0}, {50, 50}, kBlue, hiddenParent->GetNode())
        ->GetNode()
        ->SetLocalPosition({0, -200});
    hiddenParent->GetNode()->SetActive(false);
    Render();
    EXPECT_TRUE(Near(At(-100, 0), 0, 255, 0)) << "a child draws over its parent";
    EXPECT_TRUE(Near(At(100, 0), 0, 0, 255)) << "a later sibling draws over an earlier one";
    EXPECT_TRUE(Near(At(0, 100), 255, 0, 0)) << "inactive node drawn: " << At(0, 100);
    EXPECT_TRUE(Near(At(0, -100), 255, 0, 0)) << "disabled image drawn: " << At(0, -100);
    EXPECT_TRUE(Near(At(-100, -100), 255, 0, 0)) << "child of an inactive node drawn";
    // Nothing moves; Back is merely drawn after Front now and hides it.
    back->GetNode()->SetAsLastSibling();
    Render();
    EXPECT_TRUE(Near(At(100, 0), 255, 0, 0)) << "reordering changes what is on top";
}

TEST_F(RenderImageTest, RotationAndScaleComeFromTheWorldMatrix) {
    // A wide bar turned a quarter turn stands upright.
    Image* bar = AddImage("Bar", {0, 0}, {300, 40}, kWhite);
    // The 300 x 40 bar now spans x -20 to 20 and y -150 to 150, so points 120 away are covered on
    // the vertical axis and empty on the horizontal one.
    bar->GetNode()->SetLocalRotation(90);
    // A child offset along its rotated parent's x axis ends up above the parent.
    Node* arm = AddNode("Arm", {-200, 0}, {10, 10});
    arm->SetLocalRotation(90);
    arm->SetLocalScale({2, 2, 1});
    AddImage("Hand", {50, 0}, {20, 20}, kGreen, arm);
    Render();
    const Probe probes[] = {{{0, 120}, true}, {{0, -120}, true}, {{120, 0}, false}, {{-120, 0}, false}};
    for (auto& p : probes)
        EXPECT_EQ(Near(At(p.point), 255, 255, 255), p.covered) << p.point.x << "," << p.point.y;
    // Hand: parent scale 2 puts it 100 units up, and its 20 x 20 rectangle becomes 40 x 40.
    EXPECT_TRUE(Near(At(-200, 100), 0, 255, 0)) << At(-200, 100);
    // 17 units from the centre is outside the hand's own half size of 10 but inside the doubled
    // one of 20.
    EXPECT_TRUE(Near(At(-200 + 17, 100 + 17), 0, 255, 0)) << "scaled by the parent: " << At(-183, 117);
    // With the scale applied but not the rotation, the hand would sit at -200 + 50 * 2 = -100 on
    // the x axis.
    EXPECT_TRUE(Near(At(-100, 0), 0, 0, 0)) << "not left where an unrotated parent would put it";
}

TEST_F(RenderImageTest, CanvasGroupAlphaMultipliesDownTheTree) {
    struct Group {
        float alpha;
        bool ignoreParents;
    };
    struct Case {
        const char* name;
        std::vector<Group> groups;  // outermost first
        float imageAlpha;
        int expected;
    } cases[] = {
        {"one group at half", {{0.5f, false}}, 1, 128},
        {"two nested halves", {{0.5f, false}, {0.5f, false}}, 1, 64},
        {"inner group ignores its parent", {{0.5f, false}, {0.5f, true}}, 1, 128},
        {"image alpha and group alpha multiply", {{0.5f, false}}, 0.5f, 64},
        {"transparent outer group", {{0.0f, false}, {1.0f, false}}, 1, 0},
        {"opaque group changes nothing", {{1.0f, false}}, 1, 255},
    };
    for (auto& c : cases) {
        ResetScene();
        Node* parent = Root();
        for (auto& g : c.groups) {
            // Each group becomes the parent of the next, so the order of the list is the order of
            // nesting, and the image hangs under the innermost group.
            parent = AddNode("Group", {0, 0}, {720, 1280}, parent);
            auto* group = parent->AddComponent<CanvasGroup>();
            group->alpha = g.alpha;
            group->ignoreParentGroups = g.ignoreParents;
        }
        AddImage("Image", {0, 0}, {100, 100}, {1, 1, 1, c.imageAlpha}, parent);
        Render();
        Px px = At(0, 0);
        // White over a black background turns the final alpha straight into brightness. Two nested
        // halves give 0.5 * 0.5 * 255 = 63.75, checked as 64. When the inner group ignores its
        // parents only its own half counts, giving 127.5, checked as 128.
        EXPECT_TRUE(Near(px, c.expected, c.expected, c.expected, 2)) << c.name << ": " << px;
    }
}

TEST_F(RenderImageTest, RectMaskClipsDescendantsToItsRectangle) {
    Node* mask = AddNode("Viewport", {0, 0}, {200, 200});
    mask->AddComponent<engine::RectMask2D>();
    // The content is 600 wide but the mask spans only -100 to 100, so the probes at 95 find red
    // and those at 105 find black.
    AddImage("Content", {0, 0}, {600, 100}, kRed, mask);
    // A nested mask half inside the outer one: only the overlap shows.
    Node* inner = AddNode("InnerMask", {100, 300}, {200, 200});
    inner->AddComponent<engine::RectMask2D>();
    Node* outer = AddNode("OuterMask", {0, 300}, {200, 200});
    outer->AddComponent<engine::RectMask2D>();
    // Passing true keeps the inner mask at its world position of (100, 300), where it spans x 0 to
    // 200. The outer one spans -100 to 100, so green may show only between 0 and 100.
    inner->SetParent(outer, true);
    AddImage("Nested", {-100, 0}, {600, 100}, kGreen, inner);
    // A mask wholly outside its parent mask shows nothing at all.
    Node* away = AddNode("AwayMask", {0, -300}, {100, 100});
    away->AddComponent<engine::RectMask2D>();
    Node* far = AddNode("FarMask", {300, 0}, {100, 100}, away);
    far->AddComponent<engine::RectMask2D>();
    // FarMask ends up at (300, -300) and spans x 250 to 350, while AwayMask spans -50 to 50, so
    // they share nothing. The image is centred on x 0 and wide enough to lie under both, which is
    // why both centres are probed.
    AddImage("Lost", {-300, 0}, {720, 100}, kBlue, far);
    Render();
    const struct {
        Vec2 point;
        int r, g, b;
    } probes[] = {
        {{0, 0}, 255, 0, 0},   {{95, 0}, 255, 0, 0}, {{-95, 0}, 255, 0, 0},  {{105, 0}, 0, 0, 0},
        {{-105, 0}, 0, 0, 0},  {{250, 0}, 0, 0, 0},  {{50, 300}, 0, 255, 0}, {{-50, 300}, 0, 0, 0},
        {{150, 300}, 0, 0, 0}, {{0, -300}, 0, 0, 0}, {{300, -300}, 0, 0, 0},
    };
    for (auto& p : probes)
        EXPECT_TRUE(Near(At(p.point), p.r, p.g, p.b)) << p.point.x << "," << p.point.y << " " << At(p.point);
}

TEST_F(RenderImageTest, FilledImagesCoverTheirFraction) {
    using FM = Image::FillMethod;
    struct Case {
        const char* name;
        FM method;
        // What the number means depends on the method. In these cases 0 is the left for
        // Horizontal, the bottom for Vertical, Radial360 and Radial180, and the bottom-left corner
        // for Radial90; 1 is the right for Horizontal and 2 the top for Radial360.
        int origin;
        // Sets the direction of a radial sweep. A quarter of Radial360 from the bottom covers the
        // lower left when clockwise and the lower right when not.
        bool clockwise;
        // A share from 0 to 1. The image spans -200 to 200, so a horizontal 0.5 from the left
        // covers x -200 to 0, and a vertical 0.25 from the bottom covers y -200 to -100.
        float amount;
        std::vector<Probe> probes;
    } cases[] = {
        {"horizontal half from the left",
         FM::Horizontal,
         0,
         true,
         0.5f,
         {{{-100, 0}, true}, {{-190, 150}, true}, {{100, 0}, false}, {{10, 0}, false}}},
        {"horizontal half from the right",
         FM::Horizontal,
         1,
         true,
         0.5f,
         {{{100, 0}, true}, {{-100, 0}, false}}},
        {"vertical quarter from the bottom",
         FM::Vertical,
         0,
         true,
         0.25f,
         {{{0, -150}, true}, {{0, -50}, false}, {{0, 150}, false}}},
        {"radial 360 quarter, bottom, clockwise",
         FM::Radial360,
         0,
         true,
         0.25f,
         {{{-100, -100}, true},
          {{-190, -10}, true},
          {{100, -100}, false},
          {{-100, 100}, false},
          {{100, 100}, false}}},
        {"radial 360 quarter, bottom, counter-clockwise",
         FM::Radial360,
         0,
         false,
         0.25f,
         {{{100, -100}, true}, {{-100, -100}, false}, {{100, 100}, false}}},
        {"radial 360 half from the top",
         FM::Radial360,
         2,
         true,
         0.5f,
         {{{100, 50}, true}, {{100, -50}, true}, {{-100, 0}, false}}},
        {"radial 360 three quarters",
         FM::Radial360,
         0,
         true,
         0.75f,
         {{{-100, -100}, true}, {{-100, 100}, true}, {{100, 100}, true}, {{100, -100}, false}}},
        {"radial 90 half from the bottom-left corner",
         FM::Radial90,
         0,
         true,
         0.5f,
         {{{-150, 150}, true}, {{150, -150}, false}}},
        {"radial 180 half from the bottom edge",
         FM::Radial180,
         0,
         true,
         0.5f,
         {{{-100, 0}, true}, {{100, 0}, false}}},
        {"nothing filled", FM::Radial360, 0, true, 0.0f, {{{-100, -100}, false}, {{100, 100}, false}}},
    };
    for (auto& c : cases) {
        ResetScene();
        // No sprite is set, so the fill has to work on a plain coloured rectangle.
        Image* image = AddImage("Fill", {0, 0}, {400, 400}, kWhite);
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        Render();
        for (auto& p : c.probes) {
            Px px = At(p.point);
            EXPECT_EQ(Near(px, 255, 255, 255), p.covered)
                << c.name << " at " << p.point.x << "," << p.point.y << " " << px;
        }
    }
}

TEST_F(RenderImageTest, SpritesSampleTheirRegionUprightAndTinted) {
    // Top half red, bottom half blue; the right quarter of the top is green.
    auto texture = MakeTexture(40, 40, [](int x, int y) {
        if (y < 20) return x >= 30 ? Px{0, 255, 0, 255} : Px{255, 0, 0, 255};
        return Px{0, 0, 255, 255};
    });
    Image* whole = AddImage("Whole", {-200, 0}, {200, 200}, kWhite);
    whole->SetSprite(engine::Sprite::FromTexture(texture, "whole"));
    // Tinting multiplies each channel: 255 * 0.5 = 127.5, checked as 128.
    Image* tinted = AddImage("Tinted", {200, 0}, {200, 200}, {0.5f, 0.5f, 0.5f, 1});
    tinted->SetSprite(engine::Sprite::FromTexture(texture, "tinted"));
    auto corner = engine::Sprite::FromTexture(texture, "corner");
    // The region's y counts from the top of the texture. Columns 30 to 39 of rows 0 to 9 lie
    // wholly in the green block, so red or blue in the drawn image would mean sampling outside the
    // region.
    corner->x = 30, corner->y = 0, corner->width = 10, corner->height = 10;
    Image* region = AddImage("Region", {0, 400}, {100, 100}, kWhite);
    region->SetSprite(corner);
    // A square picture in a wide rectangle keeps its shape, centred on the pivot.
    Image* kept = AddImage("Kept", {0, -200}, {300, 100}, kWhite);
    kept->SetSprite(engine::Sprite::FromTexture(texture, "kept"));
    // The 40 x 40 picture shrinks to 100 x 100 inside the 300 x 100 rectangle and spans x -50 to
    // 50. The probes at -40 hit the picture; those at -100 and 100 are inside the rectangle but
    // stay black.
    kept->preserveAspect = true;
    auto* raw = AddNode("Raw", {0, -400}, {100, 100})->AddComponent<engine::RawImage>();
    raw->texture = texture;
    // This takes columns 0 to 19 of the upper half, which are red throughout, as green starts only
    // at column 30.
    raw->uvRect = {0, 0.5f, 0.5f, 0.5f};  // the top-left quarter, bottom-up like the canvas
    Render();
    EXPECT_TRUE(Near(At(-250, 50), 255, 0, 0)) << "top of the picture at the top: " << At(-250, 50);
    EXPECT_TRUE(Near(At(-250, -50), 0, 0, 255)) << At(-250, -50);
    // Whole spans x -300 to -100, so the green quarter starts at -150 and -120 falls inside it.
    EXPECT_TRUE(Near(At(-120, 80), 0, 255, 0)) << At(-120, 80);
    EXPECT_TRUE(Near(At(150, 50), 128, 0, 0)) << "colour multiplies the texture: " << At(150, 50);
    EXPECT_TRUE(Near(At(150, -50), 0, 0, 128)) << At(150, -50);
    EXPECT_TRUE(Near(At(-40, 360), 0, 255, 0)) << "an atlas region shows only itself: " << At(-40, 360);
    EXPECT_TRUE(Near(At(40, 440), 0, 255, 0)) << At(40, 440);
    EXPECT_TRUE(Near(At(0, -400), 255, 0, 0)) << "raw image uvRect: " << At(0, -400);
    EXPECT_TRUE(Near(At(-40, -170), 255, 0, 0)) << "aspect kept: " << At(-40, -170);
    EXPECT_TRUE(Near(At(-40, -230), 0, 0, 255)) << At(-40, -230);
    EXPECT_TRUE(Near(At(-100, -200), 0, 0, 0)) << "outside the kept square: " << At(-100, -200);
    EXPECT_TRUE(Near(At(100, -200), 0, 0, 0)) << At(100, -200);
}

TEST_F(RenderImageTest, NineSliceKeepsCornersUnscaled) {
    // 30 x 30: a 10-pixel red frame round a green middle.
    auto texture = MakeTexture(30, 30, [](int x, int y) {
        bool frame = x < 10 || y < 10 || x >= 20 || y >= 20;
        return frame ? Px{255, 0, 0, 255} : Px{0, 255, 0, 255};
    });
    auto sprite = engine::Sprite::FromTexture(texture, "frame");
    // The border is as wide as the painted frame, so slicing cuts exactly where red meets green.
    sprite->border = {10, 10, 10, 10};
    struct Case {
        Image::Type type;
        // The rectangle spans -150 to 150 and -75 to 75. Sliced, the frame stays 10 thick, so its
        // left side ends at -140: -145 is red and -136 is green. Stretched whole, 30 pixels become
        // 300 units and the left side reaches -50, which makes -60 red.
        Vec2 point;  // relative to the 300 x 150 rectangle's centre
        bool red;
    } cases[] = {
        {Image::Type::Sliced, {-145, 0}, true},
        {Image::Type::Sliced, {-136, 0}, false},
        {Image::Type::Sliced, {145, 0}, true},
        {Image::Type::Sliced, {136, 0}, false},
        {Image::Type::Sliced, {0, 70}, true},
        {Image::Type::Sliced, {0, 64}, false},
        {Image::Type::Sliced, {0, -70}, true},
        {Image::Type::Sliced, {-145, 70}, true},
        {Image::Type::Sliced, {0, 0}, false},
        {Image::Type::Sliced, {-120, 40}, false},
        // Stretched whole, the same frame would be ten times as thick.
        {Image::Type::Simple, {-136, 0}, true},
        {Image::Type::Simple, {-60, 0}, true},
    };
    for (auto& c : cases) {
        ResetScene();
        Image* image = AddImage("Frame", {0, 0}, {300, 150}, kWhite);
        image->SetSprite(sprite);
        // The cases share one sprite with its border set; only the image type decides whether the
        // border matters.
        image->type = c.type;
        Render();
        Px px = At(c.point);
        EXPECT_TRUE(c.red ? Near(px, 255, 0, 0) : Near(px, 0, 255, 0))
            << (c.type == Image::Type::Sliced ? "sliced" : "simple") << " at " << c.point.x << ","
            << c.point.y << " " << px;
    }
}

TEST_F(RenderImageTest, ASlicedImageScalingInShowsNoSeamBetweenItsSlices) {
    // One colour throughout: any pixel inside that is not green is the background through a gap.
    auto texture = MakeTexture(30, 30, [](int, int) { return Px{0, 255, 0, 255}; });
    auto sprite = engine::Sprite::FromTexture(texture, "plain");
    sprite->border = {10, 10, 10, 10};
    int gaps = 0;
    std::string first;
    // The scales a dialog passes through as it pops in, and a position between pixels.
    for (float scale = 0.5f; scale <= 1.0f; scale += 0.0137f) {
        // Steps of 0.0137 from 0.5 give 37 scales, the last near 0.993, so the slice edges fall on
        // many different fractions of a pixel.
        ResetScene();
        Image* image = AddImage("Panel", {0.37f, -0.41f}, {300, 200}, kWhite);
        image->SetSprite(sprite);
        image->type = Image::Type::Sliced;
        image->GetNode()->SetLocalScale({scale, scale, 1});
        Render();
        // Staying 3 units inside keeps the panel's outer edge, and its shift of less than half a
        // unit, out of the count. At scale 0.5 the half width is 75 and the probes reach 72.
        const float halfW = 150 * scale - 3, halfH = 100 * scale - 3;
        // The window has one pixel per canvas unit, so half-unit steps cannot jump over a pixel
        // column or row.
        for (float x = -halfW; x <= halfW; x += 0.5f)
            for (float y = -halfH; y <= halfH; y += 0.5f)
                if (Px px = At(x, y); !Near(px, 0, 255, 0)) {
                    // Only the first gap is described, as the counter is zero just once; later
                    // ones are merely counted, which keeps the failure message short.
                    if (gaps++ == 0)
                        first = "scale " + std::to_string(scale) + " at " + std::to_string(x) + "," +
                                std::to_string(y);
                }
    }
    EXPECT_EQ(gaps, 0) << "first at " << first;
}

TEST_F(RenderImageTest, CircleWipeCoversAllButAHoleRoundTheCentre) {
    struct Case {
        // The hole is centred on the node, not on the window. With the node at (100, 200), that
        // point is open while (0, 0), about 224 away, is covered.
        Vec2 nodePosition;
        // Acts as the hole's radius in canvas units. At 100, (-63, -63) is about 89 from the
        // centre and open, while (80, 80) is about 113 away and covered. At 0 even the centre is
        // covered, and 2000 exceeds the 734 or so from the centre to a window corner, so nothing
        // is.
        float slider;
        std::vector<Probe> probes;  // canvas points; covered = blue
    } cases[] = {
        {{0, 0},
         100,
         {{{0, 0}, false},
          {{0, 90}, false},
          {{-63, -63}, false},
          {{0, 110}, true},
          {{80, 80}, true},
          {{-355, 635}, true},
          {{355, -635}, true}}},
        {{100, 200}, 100, {{{100, 200}, false}, {{0, 0}, true}, {{100, 310}, true}}},
        {{0, 0}, 0, {{{0, 0}, true}, {{200, 0}, true}}},
        {{0, 0}, 2000, {{{0, 0}, false}, {{-355, 635}, false}}},
    };
    for (auto& c : cases) {
        ResetScene();
        // A white picture underneath tells a hole in the cover apart from a frame where nothing
        // was drawn, which would be black.
        AddImage("Scene", {0, 0}, {720, 1280}, kWhite);
        Image* cover = AddImage("Cover", c.nodePosition, {720, 1280}, kBlue);
        // Each case gets a material of its own, so no slider value carries over from the one
        // before.
        cover->material = std::make_shared<engine::Material>("CircleWipe");
        cover->material->SetFloat("_Slider", c.slider);
        Render();
        for (auto& p : c.probes) {
            Px px = At(p.point);
            EXPECT_TRUE(p.covered ? Near(px, 0, 0, 255) : Near(px, 255, 255, 255))
                << "slider " << c.slider << " at " << p.point.x << "," << p.point.y << " " << px;
        }
    }
}

}  // namespace
