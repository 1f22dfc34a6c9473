/*
 * Gives each test an empty resource folder whose path is built from the process id and the test's
 * name, so parallel runs do not share files. A test writes its JSON with WriteFile and then loads
 * it under the same extensionless name.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "tests/support/GameTest.h"

// A scratch Resources folder of its own per test, made the resource root.
class ContentFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() /
                ("letterfall-config-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier run with the same process id and test name may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Json");
        engine::Resources::SetRoot(root_);
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw, and the base teardown still runs.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        GameTest::TearDown();
    }

    // `path` without extension, as resources are named: "Json/cfg_level".
    void WriteFile(std::string_view path, std::string_view text) const {
        std::ofstream(root_ / (std::string(path) + ".json"), std::ios::binary) << text;
    }

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};
