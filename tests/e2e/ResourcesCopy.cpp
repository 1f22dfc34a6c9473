/*
 * Builds a test's resources folder from the entries of the shipped one: names listed in `copied`
 * become real copies, the others links. Writing through a link changes the shipped files, so a
 * test must list each folder it edits.
 */
#include "tests/e2e/ResourcesCopy.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

void MakeResourcesCopy(const fs::path& dir, std::initializer_list<std::string_view> copied) {
    const fs::path shipped = LETTERFALL_RESOURCES_DIR;
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        const fs::path target = dir / name;
        if (std::find(copied.begin(), copied.end(), name) != copied.end())
            fs::copy(entry.path(), target, fs::copy_options::recursive);
        else
            fs::create_directory_symlink(entry.path(), target);
    }
}
