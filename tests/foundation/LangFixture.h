#pragma once

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "foundation/Lang.h"
#include "tests/support/GameTest.h"

// A scratch Resources folder per test holding the language file and language pictures, with
// the language state of a fresh game context.
class LangFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() /
                ("letterfall-lang-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Json");
        engine::Resources::SetRoot(root_);
    }
    void TearDown() override {
        GameTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // A fresh game context (and so a fresh language state) on the same scratch folder.
    void RestartOnLangFiles() {
        RestartProcess();
        engine::Resources::SetRoot(root_);
    }

    void WriteLangFile(std::string_view json) const {
        std::ofstream(root_ / "Json" / "cf_lang.json", std::ios::binary) << json;
    }

    // A picture "_LangImages/<language>/<name>.png" `width` pixels wide, so a test can tell
    // which folder a loaded picture came from.
    void WritePicture(std::string_view language, std::string_view name, int width) const {
        auto folder = root_ / "_LangImages" / std::string(language);
        std::filesystem::create_directories(folder);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xffffffffu);
        std::string file = (folder / (std::string(name) + ".png")).string();
        int written = IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
        ASSERT_EQ(written, 0) << file;
    }

    // The usual small table: a text in English and French, one in English only.
    static constexpr std::string_view kTwoLanguages = R"([
        {"id": 1, "English": "Play", "French": "Jouer"},
        {"id": "2", "English": "Close"}
    ])";

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};
