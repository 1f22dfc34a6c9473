/*
 * Draws pictures read from PNG files under a budget of one or two large pictures and checks which
 * of them still hold decoded pixels afterwards. Each test sets the budget on the renderer first,
 * then shows textures through image nodes and renders. What is held after a frame depends on the
 * frames before it, so the order of the renders matters.
 */
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PictureBudget.h"
#include "tests/engine/RenderFixture.h"

using engine::Image;
using engine::PictureBudget;

namespace {

// Pictures loaded from files, as the game's pages and backgrounds are, under a small budget.
class RenderPictureBudgetTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The test's name keeps the folders of the two tests apart. The files stay until TearDown
        // because a picture let go during a test is decoded again from its file.
        folder_ = std::filesystem::temp_directory_path() /
                  ("picture-budget-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        RenderTest::TearDown();
    }

    // A `side` x `side` PNG of one colour, loaded back as the game loads its pictures.
    std::shared_ptr<engine::Texture> PictureFile(const std::string& name, int side, Px colour) {
        auto made = MakeTexture(side, side, [colour](int, int) { return colour; });
        const std::string file = (folder_ / (name + ".png")).string();
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function that
        // returns a texture cannot do.
        EXPECT_EQ(IMG_SavePNG(made->Surface(), file.c_str()), 0) << IMG_GetError();
        return engine::Texture::LoadFile(file);
    }

    Image* Show(const char* name, float x, const std::shared_ptr<engine::Texture>& texture) {
        Image* image = AddImage(name, {x, 0}, {100, 100}, {1, 1, 1, 1});
        image->SetSprite(engine::Sprite::FromTexture(texture, name));
        return image;
    }

    std::filesystem::path folder_;
};

TEST_F(RenderPictureBudgetTest, TheLeastRecentlyDrawnLargePicturesGoOnceOverTheBudgetAndComeBackWhenDrawn) {
    // 512 x 512 pixels are exactly the least a large picture has: 1 MiB each.
    constexpr int kSide = 512;
    ASSERT_EQ(static_cast<size_t>(kSide) * kSide * 4, PictureBudget::kLargeBytes);
    // Room for two of the large pictures. The small one has 64 x 64 x 4 bytes, 16 KiB, far below
    // the large limit.
    renderer_->Pictures().SetBytes(2 * PictureBudget::kLargeBytes);
    auto red = PictureFile("red", kSide, {255, 0, 0, 255});
    auto green = PictureFile("green", kSide, {0, 255, 0, 255});
    auto blue = PictureFile("blue", kSide, {0, 0, 255, 255});
    auto small = PictureFile("small", 64, {255, 255, 0, 255});
    // Made in code: nothing to decode again from, so never let go.
    auto made = MakeTexture(kSide, kSide, [](int, int) { return Px{255, 255, 255, 255}; });
    Image* images[] = {Show("Red", -300, red), Show("Green", -150, green), Show("Blue", 0, blue),
                       Show("Small", 150, small), Show("Made", 300, made)};
    engine::Texture* textures[] = {red.get(), green.get(), blue.get(), small.get(), made.get()};

    struct Frame {
        const char* what;
        bool drawn[5];  // red, green, blue, small, made
        // What is decoded after the frame. Green and blue are loaded before the first frame yet
        // not expected there: their pixels are decoded when first drawn, not by LoadFile.
        bool held[5];
    };
    // The small picture and the one made in code are drawn in the first frame only.
    const Frame frames[] = {
        {"one large picture", {true, false, false, true, true}, {true, false, false, true, true}},
        {"two fit", {false, true, false, false, false}, {true, true, false, true, true}},
        {"a third pushes out the oldest",
         {false, false, true, false, false},
         {false, true, true, true, true}},
        {"the first drawn again pushes out the next oldest",
         {true, false, false, false, false},
         {true, false, true, true, true}},
        {"all drawn in one frame stay, over the budget or not",
         {true, true, true, false, false},
         {true, true, true, true, true}},
    };
    for (const Frame& frame : frames) {
        for (int i = 0; i < 5; ++i) images[i]->GetNode()->SetActive(frame.drawn[i]);
        Render();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(textures[i]->IsDecoded(), frame.held[i])
                << frame.what << ": " << images[i]->GetNode()->Name();
        // The bound is the budget or what this frame drew, whichever is more: 3 MiB in the last
        // frame, 2 MiB before it. In the second frame red and green alone fill the 2 MiB, so
        // HeldBytes must leave out the small picture and the one made in code, though both are
        // still decoded.
        const size_t drawnNow =
            (frame.drawn[0] + frame.drawn[1] + frame.drawn[2]) * PictureBudget::kLargeBytes;
        EXPECT_LE(renderer_->Pictures().HeldBytes(), std::max(renderer_->Pictures().Bytes(), drawnNow))
            << frame.what;
    }
    // Each picture let go was decoded again when drawn.
    for (Image* image : images) image->GetNode()->SetActive(true);
    Render();
    EXPECT_TRUE(Near(At(-300, 0), 255, 0, 0)) << At(-300, 0);
    EXPECT_TRUE(Near(At(-150, 0), 0, 255, 0)) << At(-150, 0);
    EXPECT_TRUE(Near(At(0, 0), 0, 0, 255)) << At(0, 0);
}

TEST_F(RenderPictureBudgetTest, APictureGoneFromTheSceneNoLongerCounts) {
    renderer_->Pictures().SetBytes(PictureBudget::kLargeBytes);
    auto kept = PictureFile("kept", 512, {255, 0, 0, 255});
    {
        auto dropped = PictureFile("dropped", 512, {0, 255, 0, 255});
        Image* image = Show("Dropped", 150, dropped);
        Render();
        // The node goes first, then the end of the block drops the test's own reference, so
        // nothing here holds the picture when the next one is drawn.
        engine::Node::Destroy(image->GetNode());
        engine::Runtime::Instance().Tick(1.0f / 60.0f);
    }
    Show("Kept", -150, kept);
    Render();
    Render();
    EXPECT_TRUE(kept->IsDecoded()) << "a freed picture took no share of the budget";
    // Exactly one large picture: were the dropped one still counted, this would be 2 MiB.
    EXPECT_EQ(renderer_->Pictures().HeldBytes(), PictureBudget::kLargeBytes);
}

}  // namespace
