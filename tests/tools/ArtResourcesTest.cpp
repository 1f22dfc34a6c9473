// The committed pictures and sounds (written by tools/artgen) cover everything the game loads
// by name, and their files are what the loaders expect.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The macro has to be defined outside this source; the paths below are joined to this folder.
const std::filesystem::path kRoot = LETTERFALL_RESOURCES_DIR;

// Reads in binary, so no byte is translated. A file that cannot be opened gives an empty string,
// which the callers' size and type checks turn into a failure.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Big-endian read of 4 bytes, as PNG stores its sizes: 00 00 02 D0 gives 2 * 256 + 208 = 720. The
// cast keeps bytes from 128 up from being sign-extended. The caller must make sure that at + 4 is
// within d.
uint32_t Be(const std::string& d, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
    return v;
}

// Little-endian read, as WAV stores its fields, so it starts from the last byte: 22 56 in hex
// gives 0x5622 = 22050. The caller must make sure that the bytes asked for are within d.
uint32_t Le(const std::string& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
    return v;
}

// Width and height from a PNG's header; {0, 0} for anything that is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    const std::string d = ReadBytes(file);
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, the type at 12, the
    // width at 16 and the height at 20. The size is tested first, so the compares stay in range.
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0 || d.compare(12, 4, "IHDR") != 0) return {0, 0};
    return {static_cast<int>(Be(d, 16)), static_cast<int>(Be(d, 20))};
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    // With exceptions off, a missing or malformed file gives a discarded value, which is neither
    // an object nor an array and so fails the callers' type checks.
    return nlohmann::json::parse(ReadBytes(file), nullptr, false);
}

// An unusable index gives an empty object, so callers can still ask it for names and report what
// is lacking.
nlohmann::json Frames(const std::string& atlas) {
    const nlohmann::json index = ReadJson(kRoot / (atlas + ".json"));
    return index.is_object() && index.contains("frames") ? index["frames"] : nlohmann::json::object();
}

class AtlasSheetTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AtlasSheetTest, FramesLieInsideTheSheetApartAndWithBordersThatFit) {
    const std::string atlas = GetParam();
    const auto [sheetW, sheetH] = PngSize(kRoot / (atlas + ".png"));
    ASSERT_GT(sheetW, 0) << atlas << ".png is missing or not a PNG";
    const nlohmann::json frames = Frames(atlas);
    ASSERT_FALSE(frames.empty()) << atlas << ".json has no frames";
    struct Rect {
        std::string name;
        int x, y, w, h;
    };
    std::vector<Rect> rects;
    for (const auto& [name, f] : frames.items()) {
        // Missing fields get values that fail the check below: -1 for a position, 0 for a size.
        const Rect r{name, f.value("x", -1), f.value("y", -1), f.value("w", 0), f.value("h", 0)};
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= sheetW && r.y + r.h <= sheetH)
            << atlas << ": " << name << " is outside the " << sheetW << "x" << sheetH << " sheet";
        if (f.contains("border")) {
            const auto& b = f["border"];  // left, bottom, right, top
            ASSERT_TRUE(b.is_array() && b.size() == 4) << atlas << ": " << name;
            // Opposite borders may fill the frame but not cross: 12 and 12 fit a width of 24, not
            // one of 23.
            EXPECT_LE(b[0].get<int>() + b[2].get<int>(), r.w) << atlas << ": " << name << " side borders";
            EXPECT_LE(b[1].get<int>() + b[3].get<int>(), r.h)
                << atlas << ": " << name << " top and bottom borders";
        }
        rects.push_back(r);
    }
    // Starting j after i compares each pair once and no frame with itself.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const Rect &a = rects[i], &b = rects[j];
            // Two frames are apart if, on either axis, one ends where the other begins or before.
            // Touching edges pass: x 0 with width 10 beside x 10.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << atlas << ": " << a.name << " overlaps " << b.name;
        }
}

INSTANTIATE_TEST_SUITE_P(Atlases, AtlasSheetTest, ::testing::Values("UI/GameUI", "UI/LvUI", "UI/Loading"));

TEST(ArtResourcesTest, EverySpriteTheGameNamesIsInItsAtlas) {
    std::vector<std::pair<std::string, std::string>> wanted = {
        {"UI/GameUI", "purple-ball"}, {"UI/GameUI", "green-ball"}, {"UI/GameUI", "gold"},
        {"UI/GameUI", "pacture"},     {"UI/LvUI", "gift-1"},       {"UI/LvUI", "gift-1-open"},
        {"UI/LvUI", "gift-2"},        {"UI/LvUI", "gift-2-2"},
    };
    for (int rank = 1; rank <= 7; ++rank) wanted.emplace_back("UI/GameUI", "rword" + std::to_string(rank));
    // Goods by PropID: the wheel and sign-in icons, and the reward dialog's larger ones.
    for (int id = 0; id <= 3; ++id) {
        wanted.emplace_back("UI/GameUI", "prop" + std::to_string(id));
        wanted.emplace_back("UI/GameUI", "prop" + std::to_string(id) + "_0");
    }
    // Each index is read once for all the names; below, an atlas other than UI/LvUI is looked up
    // in the game one.
    const nlohmann::json game = Frames("UI/GameUI"), map = Frames("UI/LvUI");
    for (const auto& [atlas, name] : wanted)
        EXPECT_TRUE((atlas == "UI/LvUI" ? map : game).contains(name)) << atlas << " lacks \"" << name << "\"";
}

TEST(ArtResourcesTest, EveryThemeOfTheListHasItsBackgroundAndIcon) {
    const nlohmann::json themes = ReadJson(kRoot / "Json/cfg_theme.json");
    ASSERT_TRUE(themes.is_array() && !themes.empty());
    for (const auto& theme : themes) {
        // A theme without an index counts as 0, so its pictures are looked for as Theme0 and bg-0.
        const std::string n = std::to_string(theme.value("themeIndex", 0));
        // A background must be exactly 720 by 1280, while an icon only has to be a PNG with a
        // width above 0.
        EXPECT_EQ(PngSize(kRoot / ("Background/Theme" + n + ".png")), std::make_pair(720, 1280))
            << "Background/Theme" << n;
        EXPECT_GT(PngSize(kRoot / ("UI/ThemeIcon/bg-" + n + ".png")).first, 0) << "UI/ThemeIcon/bg-" << n;
    }
}

TEST(ArtResourcesTest, EveryWheelSectorIsOneOfTheEightDrawnOnTheWheel) {
    const nlohmann::json sectors = ReadJson(kRoot / "Json/Turntable.json");
    ASSERT_TRUE(sectors.is_array() && !sectors.empty());
    for (const auto& sector : sectors) {
        // A missing id becomes 0, which lies outside 1 to 8 and so fails.
        const int id = sector.value("id", 0);
        EXPECT_TRUE(id >= 1 && id <= 8) << "sector id " << id << " has no place on the wheel picture";
    }
}

TEST(ArtResourcesTest, EverySoundOfTheTableIsShortMonoPcm) {
    const struct {
        const char* name;
        double minSeconds, maxSeconds;
    } clips[] = {
        {"music_001", 8, 15},           {"music_002", 8, 15},         {"button", 0.02, 3},
        {"ball_select", 0.02, 3},       {"ball_select_max", 0.02, 3}, {"words", 0.02, 3},
        {"hint_item", 0.02, 3},         {"victory", 0.02, 3},         {"get_reward", 0.02, 3},
        {"flower_reap", 0.02, 3},       {"flower_gold", 0.02, 3},     {"turntable", 0.02, 3},
        {"store_buy_success", 0.02, 3},
    };
    for (const auto& clip : clips) {
        const std::string d = ReadBytes(kRoot / "Audio" / (std::string(clip.name) + ".wav"));
        // More than 44 bytes means a full header and at least one byte of samples. The assertion
        // ends the test here, before the reads at fixed offsets.
        ASSERT_GT(d.size(), 44u) << clip.name << ".wav is missing";
        // The data chunk starts at 36 only after a 16-byte format chunk: 12 + 8 + 16. A file with
        // another chunk ahead of its samples fails here.
        EXPECT_TRUE(d.compare(0, 4, "RIFF") == 0 && d.compare(8, 4, "WAVE") == 0 &&
                    d.compare(36, 4, "data") == 0)
            << clip.name;
        EXPECT_EQ(Le(d, 20, 2), 1u) << clip.name << ": not PCM";
        EXPECT_EQ(Le(d, 22, 2), 1u) << clip.name << ": not mono";
        EXPECT_EQ(Le(d, 24, 4), 22050u) << clip.name << ": rate";
        EXPECT_EQ(Le(d, 34, 2), 16u) << clip.name << ": bits per sample";
        // The samples must run to the end of the file, so a cut-off file or one with a trailing
        // chunk fails.
        EXPECT_EQ(Le(d, 40, 4) + 44, d.size()) << clip.name << ": data size";
        // Each mono sample takes 2 bytes: 352800 bytes / 2 / 22050 = 8 seconds, the shortest music
        // allowed.
        const double seconds = Le(d, 40, 4) / 2.0 / 22050;
        EXPECT_GE(seconds, clip.minSeconds) << clip.name;
        EXPECT_LE(seconds, clip.maxSeconds) << clip.name;
    }
}

}  // namespace
