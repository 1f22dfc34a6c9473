/*
 * Checks text in two stages: markup is parsed into styled runs and compared with tables, then
 * labels are rendered and judged by the pixels they light and by what the text renderer reports
 * about its cached textures. RasterCount is a running total, so the tests take its value first and
 * compare differences. Tests that look at several labels in turn reset the scene between them.
 */
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "tests/engine/RenderFixture.h"

using engine::Node;
using engine::RichText;
using engine::Text;
using engine::TextAnchor;
using engine::TextRenderer;
using engine::TextRun;
using engine::TextStyle;

namespace {

// The default size of 32 is also the base style handed to Parse, so a run without a size tag
// compares equal to Style().
TextStyle Style(int size = 32, bool bold = false, bool italic = false) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.italic = italic;
    return s;
}

TextStyle Colored(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255, int size = 32) {
    TextStyle s = Style(size);
    // Marks a run that carries a colour of its own, as a colour tag gives it, apart from plain
    // runs that take the label's.
    s.hasColor = true;
    s.r = r, s.g = g, s.b = b, s.a = a;
    return s;
}

// A closing tag ends its own style even when another was opened later: in "<b><i>x</b>y</i>" the x
// is bold and italic, the y italic only. A tag with a bad value stays as text, and so does its
// closing tag, which then has nothing to close. Colours take six or eight hex digits; the 80 at
// the end of #FF000080 is an alpha of 128.
TEST(RichTextTest, ParsesTheSubsetAndLeavesEverythingElseAsText) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain words", {{"plain words", Style()}}},
        {"", {}},
        {"a<b>b</b>c", {{"a", Style()}, {"b", Style(32, true)}, {"c", Style()}}},
        {"<b><i>x</i>y</b>z", {{"x", Style(32, true, true)}, {"y", Style(32, true)}, {"z", Style()}}},
        {"<B>loud</B>", {{"loud", Style(32, true)}}},
        {"<size=20>s</size>", {{"s", Style(20)}}},
        {"<size=\"24\">q</size>", {{"q", Style(24)}}},
        {"<color=#ff8000>o</color>", {{"o", Colored(255, 128, 0)}}},
        {"<color=#FF000080>t</color>", {{"t", Colored(255, 0, 0, 128)}}},
        {"<size=40><color=#00ff00>big</color> plain</size>",
         {{"big", Colored(0, 255, 0, 255, 40)}, {" plain", Style(40)}}},
        {"<b>unclosed", {{"unclosed", Style(32, true)}}},
        {"<b><i>x</b>y</i>", {{"x", Style(32, true, true)}, {"y", Style(32, false, true)}}},
        {"<b></b>", {}},
        // Not understood: kept exactly as typed.
        {"<u>x</u>", {{"<u>x</u>", Style()}}},
        {"<color=#zz0000>x</color>", {{"<color=#zz0000>x</color>", Style()}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", Style()}}},
        {"<color=#ff00>x", {{"<color=#ff00>x", Style()}}},
        {"<size=0>x</size>", {{"<size=0>x</size>", Style()}}},
        {"<size=big>x", {{"<size=big>x", Style()}}},
        {"<b=1>x", {{"<b=1>x", Style()}}},
        {"</b>x", {{"</b>x", Style()}}},
        {"a < b > c", {{"a < b > c", Style()}}},
        {"a<<b>c", {{"a<", Style()}, {"c", Style(32, true)}}},
        {"1 < 2 and <i>3</i>", {{"1 < 2 and ", Style()}, {"3", Style(32, false, true)}}},
    };
    // Shared by all cases, so Parse has to replace the old runs: the empty markup follows a case
    // with one run and must leave none.
    std::vector<TextRun> runs;
    for (auto& c : cases) {
        RichText::Parse(c.markup, Style(), runs);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup << " run " << i;
            EXPECT_TRUE(runs[i].style == c.runs[i].style) << c.markup << " run " << i;
        }
    }
}

class RenderTextTest : public RenderTest {
protected:
    Text* AddText(const std::string& text, engine::Vec2 position, engine::Vec2 size, int fontSize = 32) {
        Node* n = AddNode("Label", position, size);
        auto* t = n->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        return t;
    }
};

TEST_F(RenderTextTest, UnchangedTextIsRasterisedOnce) {
    Text* label = AddText("Score 120", {0, 0}, {400, 100});
    // While attached, the renderer draws as part of each advanced frame, so no Render() calls are
    // needed here.
    renderer_->AttachToRuntime();
    uint64_t before = TextRenderer::RasterCount();
    AdvanceFrames(10);
    EXPECT_EQ(TextRenderer::RasterCount() - before, 1u) << "ten frames of one unchanged label";

    label->color = {1, 0, 0, 0.5f};
    label->GetNode()->SetLocalPosition({50, -30});
    label->GetNode()->SetLocalRotation(10);
    AdvanceFrames(5);
    EXPECT_EQ(TextRenderer::RasterCount() - before, 1u) << "colour and placement are applied at draw time";

    label->SetText("Score 130");
    AdvanceFrames(5);
    EXPECT_EQ(TextRenderer::RasterCount() - before, 2u) << "new text, new texture, once";
    label->SetFontSize(40);
    AdvanceFrames(3);
    EXPECT_EQ(TextRenderer::RasterCount() - before, 3u);
    label->SetText("Score 130");  // the same text again changes nothing
    AdvanceFrames(3);
    EXPECT_EQ(TextRenderer::RasterCount() - before, 3u);
    label->GetNode()->SetSize({300, 100});
    AdvanceFrames(3);
    EXPECT_EQ(TextRenderer::RasterCount() - before, 4u) << "a wrapping label follows its width";
    renderer_->Detach();
}

TEST_F(RenderTextTest, ColourTintsPlainTextAndTagsBakeTheirOwn) {
    Text* label = AddText("<color=#ff0000>RRRR</color>WWWW", {0, 0}, {600, 100}, 48);
    label->color = {1, 1, 1, 1};
    Render();
    int red = 0, white = 0;
    // The label's rectangle in pixels: its centre is at (360, 640), so 600 x 100 units cover x
    // 60..660 and y 590..690.
    for (int y = 590; y < 690; ++y) {
        for (int x = 60; x < 660; ++x) {
            Px p = PixelAt(x, y);
            if (x < 360 && p.r > 200 && p.g < 40 && p.b < 40) ++red;
            if (x >= 360 && p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    }
    EXPECT_GT(red, 50) << "tagged run in its colour";
    EXPECT_GT(white, 50) << "plain run white";

    uint64_t before = TextRenderer::RasterCount();
    // The glyphs of the plain run were baked white, so multiplying by the label's colour gives
    // pure green without a new raster.
    label->color = {0, 1, 0, 1};
    Render();
    EXPECT_EQ(TextRenderer::RasterCount(), before);
    int green = 0, notGreen = 0;
    for (int y = 590; y < 690; ++y) {
        for (int x = 360; x < 660; ++x) {
            Px p = PixelAt(x, y);
            if (p.g > 200 && p.r < 20 && p.b < 20) ++green;
            // A soft glyph edge over the dark background, such as (0, 128, 0), counts as neither.
            // Only red or blue left in a pixel does, which also means that no part of the tagged
            // run may reach x 360.
            if (p.r > 40 || p.b > 40) ++notGreen;
        }
    }
    EXPECT_GT(green, 50);
    EXPECT_EQ(notGreen, 0) << "the tint reaches every pixel of the plain run";
}

TEST_F(RenderTextTest, AlignmentPlacesTheTextInsideItsRectangle) {
    // The rectangle spans pixels x 160..560, y 540..740.
    struct Case {
        TextAnchor anchor;
        const char* name;
    } cases[] = {{TextAnchor::UpperLeft, "upper left"},
                 {TextAnchor::MiddleCenter, "middle centre"},
                 {TextAnchor::LowerRight, "lower right"}};
    for (auto& c : cases) {
        // A label left from the turn before would widen the lit bounds.
        ResetScene();
        Text* label = AddText("Hello", {0, 0}, {400, 200}, 40);
        label->SetAlignment(c.anchor);
        Render();
        SDL_Rect b;
        ASSERT_TRUE(LitBounds(b)) << c.name;
        EXPECT_GE(b.x, 160) << c.name;
        EXPECT_LE(b.x + b.w, 560) << c.name;
        EXPECT_GE(b.y, 540) << c.name;
        EXPECT_LE(b.y + b.h, 740) << c.name;
        // The corner cases allow 6 pixels sideways and 16 vertically, as a line has blank space
        // above and below its glyphs. Upper left must start within x 160..166 and y 540..556;
        // lower right must end within x 554..560 and y 724..740.
        switch (c.anchor) {
            case TextAnchor::UpperLeft:
                EXPECT_LE(b.x - 160, 6) << c.name;
                EXPECT_LE(b.y - 540, 16) << c.name;
                break;
            case TextAnchor::LowerRight:
                EXPECT_LE(560 - (b.x + b.w), 6) << c.name;
                EXPECT_LE(740 - (b.y + b.h), 16) << c.name;
                break;
            default:
                EXPECT_NEAR(b.x + b.w / 2.0, 360, 4) << c.name;
                EXPECT_NEAR(b.y + b.h / 2.0, 640, 8) << c.name;
                break;
        }
    }
}

TEST_F(RenderTextTest, WrapBreaksAtTheRectangleWidthBetweenWords) {
    const std::string words = "one two three four five six seven eight";
    for (bool wrap : {true, false}) {
        ResetScene();
        Text* label = AddText(words, {0, 0}, {200, 400});
        label->SetWrap(wrap);
        Render();
        SDL_Rect b;
        ASSERT_TRUE(LitBounds(b));
        // Asked for with the label's own size and a scale of 1, one pixel per unit, so the line
        // count belongs to the text as it was just drawn.
        const TextRenderer::Baked& baked = renderer_->Texts().Get(renderer_->Target(), *label, {200, 400}, 1);
        if (wrap) {
            EXPECT_LE(b.w, 200);
            EXPECT_GE(baked.lines, 3);
            EXPECT_GT(b.h, 80);
        } else {
            EXPECT_GT(b.w, 400) << "an unwrapped line overflows its rectangle";
            EXPECT_EQ(baked.lines, 1);
        }
    }
}

// A label of size 40 may shrink to 20 pixels and no further. Without best fit it keeps 40 even
// where the text is too wide.
TEST_F(RenderTextTest, BestFitPicksTheLargestSizeThatFitsDownToHalf) {
    struct Case {
        const char* text;
        bool bestFit;
        int minPixels, maxPixels;
    } cases[] = {
        {"Shrink me to fit", true, 20, 39},
        {"Shrink me to fit", false, 40, 40},
        {"Fits", true, 40, 40},
        {"Far too long to ever fit in here at all", true, 20, 20},  // stops at half
    };
    std::vector<TextRun> runs;
    for (auto& c : cases) {
        ResetScene();
        Text* label = AddText(c.text, {0, 0}, {300, 60}, 40);
        label->SetWrap(false);
        label->SetBestFit(c.bestFit);
        Render();
        const TextRenderer::Baked& baked = renderer_->Texts().Get(renderer_->Target(), *label, {300, 60}, 1);
        EXPECT_GE(baked.fontPixels, c.minPixels) << c.text;
        EXPECT_LE(baked.fontPixels, c.maxPixels) << c.text;
        // Only sizes strictly between the limits can be tested from both sides: at 40 nothing was
        // shrunk, and at 20 the text may still be too wide. For a result of 30, the scales tried
        // below are 30/40 and 31/40. Width alone decides, since "Fits" shows that a line at 40
        // pixels fits the height of 60.
        if (!c.bestFit || baked.fontPixels == 20 || baked.fontPixels == 40) continue;
        // It fits, and one pixel more would not.
        TextRenderer::Layout layout;
        RichText::Parse(c.text, Style(40), runs);
        ASSERT_TRUE(renderer_->Texts().LayOut(runs, baked.fontPixels / 40.0f, 0, layout));
        EXPECT_LE(layout.width, 300) << c.text;
        ASSERT_TRUE(renderer_->Texts().LayOut(runs, (baked.fontPixels + 1) / 40.0f, 0, layout));
        EXPECT_GT(layout.width, 300) << c.text;
    }
}

TEST_F(RenderTextTest, LabelsOfDestroyedTextsAreForgotten) {
    Text* a = AddText("first", {0, 100}, {300, 60});
    AddText("second", {0, -100}, {300, 60});
    Render();
    EXPECT_EQ(renderer_->Texts().CachedCount(), 2u);
    Node::Destroy(a->GetNode());
    // The order matters: the frame lets the destroyed node go before the purge looks for labels
    // without a text.
    AdvanceFrames(1);
    renderer_->Texts().PurgeExpired();
    EXPECT_EQ(renderer_->Texts().CachedCount(), 1u);
}

TEST_F(RenderTextTest, AMissingFontIsLoggedAndDrawsNothing) {
    engine::FontCache::SetFontFiles("/nonexistent/regular.ttf", "/nonexistent/bold.ttf");
    // Built after the paths are set, so that the text is not drawn with a font the fixture's
    // renderer already opened.
    renderer_ = std::make_unique<engine::Renderer>(window_->SdlRenderer());
    AddText("invisible", {0, 0}, {400, 100});
    uint64_t before = TextRenderer::RasterCount();
    Render();
    Render();
    // The paths belong to the class and would outlast this test, so they are replaced before the
    // checks.
    engine::FontCache::SetFontFiles("", "");
    SDL_Rect b;
    EXPECT_FALSE(LitBounds(b));
    EXPECT_EQ(TextRenderer::RasterCount(), before);
    EXPECT_TRUE(LogContains("cannot open font /nonexistent/regular.ttf"));
}

}  // namespace
