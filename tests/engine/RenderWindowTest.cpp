/*
 * Tests the window from both sides: what comes out of it, as screenshots and letterboxed frames,
 * and what goes in, as resizes and SDL events. Screen holds the window and canvas sizes as shared
 * static state, from which the viewport and the mapping between canvas and pixels follow. A resize
 * reaches that state through PollEvents, so the tests poll before they render or look at flags.
 */
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "tests/engine/RenderFixture.h"

using engine::Rect;
using engine::Screen;
using engine::Vec2;

namespace {

class RenderWindowTest : public RenderTest {
protected:
    static std::string TempPng(const char* name) {
        // The process id keeps test processes that run side by side from writing the same file.
        return (std::filesystem::path(::testing::TempDir()) /
                (std::string(name) + "-" + std::to_string(::getpid()) + ".png"))
            .string();
    }
};

TEST_F(RenderWindowTest, ScreenshotWritesThePngOfTheFrame) {
    AddImage("Top", {0, 320}, {720, 640}, {1, 0, 0, 1});
    AddImage("Bottom", {0, -320}, {720, 640}, {0, 0, 1, 1});
    renderer_->Draw();
    std::string path = TempPng("frame");
    ASSERT_TRUE(window_->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means the bytes R, G, B, A in memory on every platform, so the lambda below can read
    // them by index whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 720);
    EXPECT_EQ(rgba->h, 1280);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, which may be more than four bytes times the width.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Px{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(pixel(360, 100), 255, 0, 0)) << "the top of the canvas is the top of the picture";
    EXPECT_TRUE(Near(pixel(360, 1200), 0, 0, 255));
    EXPECT_EQ(pixel(10, 10).a, 255);
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
}

TEST_F(RenderWindowTest, ScreenshotThatCannotBeWrittenReportsFailure) {
    renderer_->Draw();
    std::string path = "/nonexistent-folder/shot.png";
    EXPECT_FALSE(window_->SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(LogContains("screenshot /nonexistent-folder/shot.png not written"));
}

// The scale is the smaller of the two window-to-canvas ratios, and what is left over is split
// evenly. For 1920 x 1080 the ratios are 2.67 and 0.84375, so the viewport is 720 x 0.84375 =
// 607.5 wide and starts at (1920 - 607.5) / 2 = 656.25.
TEST_F(RenderWindowTest, LetterboxMappingForWindowSizes) {
    struct Case {
        Vec2 window;
        Vec2 visible;
        Rect viewport;
    } cases[] = {
        {{720, 1280}, {720, 1280}, {0, 0, 720, 1280}},
        {{450, 800}, {720, 1280}, {0, 0, 450, 800}},
        {{1000, 1280}, {720, 1280}, {140, 0, 720, 1280}},  // wider: bars left and right
        {{720, 1600}, {720, 1280}, {0, 160, 720, 1280}},   // taller: bars top and bottom
        {{1920, 1080}, {720, 1280}, {656.25f, 0, 607.5f, 1080}},
        {{800, 1280}, {800, 1280}, {0, 0, 800, 1280}},  // a wider visible canvas fills a wider window
        {{0, 0}, {720, 1280}, {0, 0, 720, 1280}},       // no window: one pixel per unit
    };
    for (auto& c : cases) {
        Screen::SetVisibleSize(c.visible);
        Screen::SetWindowPixels(c.window);
        Rect v = Screen::Viewport();
        std::string name = std::to_string(int(c.window.x)) + "x" + std::to_string(int(c.window.y));
        EXPECT_NEAR(v.x, c.viewport.x, 1e-3) << name;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-3) << name;
        EXPECT_NEAR(v.width, c.viewport.width, 1e-3) << name;
        EXPECT_NEAR(v.height, c.viewport.height, 1e-3) << name;
        // The canvas's top-left corner and centre land on the viewport's; points round-trip.
        Vec2 topLeft = Screen::CanvasToPixel({-c.visible.x / 2, c.visible.y / 2});
        EXPECT_NEAR(topLeft.x, v.x, 1e-3) << name;
        EXPECT_NEAR(topLeft.y, v.y, 1e-3) << name;
        Vec2 centre = Screen::CanvasToPixel({0, 0});
        EXPECT_NEAR(centre.x, v.x + v.width / 2, 1e-3) << name;
        EXPECT_NEAR(centre.y, v.y + v.height / 2, 1e-3) << name;
        // In the 450 x 800 window, at scale 0.625, the point lands on pixel (301.875, 685) before
        // it is mapped back.
        Vec2 back = Screen::PixelToCanvas(Screen::CanvasToPixel({123, -456}));
        EXPECT_NEAR(back.x, 123, 1e-2) << name;
        EXPECT_NEAR(back.y, -456, 1e-2) << name;
    }
}

TEST_F(RenderWindowTest, ResizedWindowLetterboxesTheCanvasWithBlackBars) {
    AddImage("Background", {0, 0}, {720, 1280}, {1, 1, 1, 1});
    window_->SetSize(1000, 1280);
    window_->PollEvents({});
    EXPECT_EQ(Screen::WindowPixels(), (Vec2{1000, 1280}));
    Render();
    // The pixels picked below assume this width: the canvas covers x 140..860, so 70 and 930 lie
    // in the bars, 145 and 855 just inside the canvas.
    ASSERT_EQ(width_, 1000);
    EXPECT_TRUE(Near(PixelAt(70, 640), 0, 0, 0)) << "left bar " << PixelAt(70, 640);
    EXPECT_TRUE(Near(PixelAt(930, 640), 0, 0, 0)) << "right bar " << PixelAt(930, 640);
    EXPECT_TRUE(Near(PixelAt(145, 640), 255, 255, 255)) << PixelAt(145, 640);
    EXPECT_TRUE(Near(PixelAt(855, 10), 255, 255, 255)) << PixelAt(855, 10);

    // Half the size: the whole canvas still shows, at half scale.
    window_->SetSize(360, 640);
    window_->PollEvents({});
    AddImage("Marker", {300, 0}, {40, 40}, {1, 0, 0, 1});
    Render();
    ASSERT_EQ(width_, 360);
    // At half scale the marker's centre is 150 pixels right of the middle and the marker is 20
    // pixels tall, y 310..330. The second probe at y 335 would still be red if the marker were
    // drawn at full size.
    EXPECT_TRUE(Near(PixelAt(180 + 150, 320), 255, 0, 0)) << PixelAt(330, 320);
    EXPECT_TRUE(Near(PixelAt(180 + 150, 320 + 15), 255, 255, 255)) << PixelAt(330, 335);
}

TEST_F(RenderWindowTest, EventsReachTheSinkAndSetTheWindowFlags) {
    int userEvents = 0, windowEvents = 0;
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // The event names this window, as a real one from SDL would.
    focus.window.windowID = SDL_GetWindowID(window_->SdlWindow());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    window_->PollEvents([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) ++userEvents;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ++windowEvents;
    });
    EXPECT_EQ(userEvents, 1);
    EXPECT_EQ(windowEvents, 1);
    EXPECT_FALSE(window_->HasFocus());
    EXPECT_FALSE(engine::Application::IsPaused()) << "a headless run has nobody to look away";
    EXPECT_FALSE(window_->QuitRequested());

    focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // SDL_PushEvent copies the event into its queue, so the same struct can be changed and pushed
    // again.
    SDL_PushEvent(&focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // An empty sink is allowed, and the window's own flags are still set.
    window_->PollEvents({});
    EXPECT_TRUE(window_->IsMinimised());
    EXPECT_TRUE(window_->QuitRequested());
}

}  // namespace
