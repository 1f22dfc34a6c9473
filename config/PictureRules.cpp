/*
 * Checks the picture files behind the content and reports what cannot be shown. AddTo registers
 * the three rules with the validator, which hands each a ContentCheck carrying the folder, the
 * decoded content and the report. ThemePictures and EveryPicture both judge a file through
 * PictureProblem, while Atlases also compares frame numbers with the decoded sheet. A problem is
 * reported and the loop goes on, so one run can list many.
 */
#include "config/PictureRules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/ContentReader.h"
#include "config/JsonPath.h"
#include "engine/render/Texture.h"
#include "engine/resources/PngFile.h"
#include "engine/resources/Resources.h"
#include "foundation/LoadMgr.h"

namespace {

// A texture reads only the file's header when loaded and decodes on first use: decode it now.
bool Decodes(const std::string& file) {
    auto texture = engine::Texture::LoadFile(file);
    return texture && texture->Surface();
}

// Why the picture "<path>.png" under the checked folder cannot be shown, or empty.
std::string PictureProblem(const std::filesystem::path& root, const std::string& path) {
    // The ending is appended to the string, not set as a replacement, so a dot inside a name
    // survives: "a.b" becomes "a.b.png".
    const std::filesystem::path file = root / (path + ".png");
    std::string reason = engine::PngFile::CheckIntegrity(file);
    // Decoding is tried only when the integrity check found nothing, so the reason from that check
    // takes precedence.
    if (reason.empty() && !Decodes(file.string())) reason = "does not decode as a picture";
    return reason;
}

// Gives -1 for a field that is missing or not an integer (4.0 counts as not one). The range test
// in Atlases refuses -1 for all four fields, so no separate error path is needed.
int IntField(const nlohmann::json& frame, const char* key) {
    auto it = frame.find(key);
    return it != frame.end() && it->is_number_integer() ? it->get<int>() : -1;
}

}  // namespace

void PictureRules::AddTo(ContentValidator& validator) {
    validator.AddRule("atlases", &PictureRules::Atlases);
    validator.AddRule("theme pictures", &PictureRules::ThemePictures);
    validator.AddRule("every picture", &PictureRules::EveryPicture);
}

void PictureRules::Atlases(ContentCheck& check) {
    for (auto atlas : LoadMgr::kAtlases) {
        if (auto problem = LoadMgr::CheckAtlas(atlas)) {
            check.Report(problem->sFile, "", problem->sReason);
            // Without a sound atlas there are no frames to measure. The JSON below is dereferenced
            // with no test of its own, so CheckAtlas has to stay ahead of it.
            continue;
        }
        const std::string sheet = std::string(atlas) + ".png";
        auto texture = engine::Texture::LoadFile((check.Root() / sheet).string());
        if (!texture || !texture->Surface()) {
            check.Report(sheet, "", "does not decode as a picture");
            continue;
        }
        const std::string index = std::string(atlas) + ".json";
        const auto json = engine::Resources::LoadJson(atlas);
        const JsonPath root;
        const JsonPath frames = root.Key("frames");
        for (const auto& [name, frame] : (*json)["frames"].items()) {
            const JsonPath at = frames.Key(name);
            const int x = IntField(frame, "x"), y = IntField(frame, "y"), w = IntField(frame, "w"),
                      h = IntField(frame, "h");
            // On a sheet 100 wide, x 90 with w 10 ends at 100 and fits; w 11 gives 101 and is
            // reported. A frame with a bad number gets only the first message.
            if (x < 0 || y < 0 || w <= 0 || h <= 0)
                check.Report(index, at.ToString(),
                             "a frame needs whole numbers x, y (0 or more) and w, h (1 or more)");
            else if (x + w > texture->Width() || y + h > texture->Height())
                check.Report(index, at.ToString(),
                             "the frame reaches outside the " + std::to_string(texture->Width()) + "x" +
                                 std::to_string(texture->Height()) + " sheet");
        }
    }
}

void PictureRules::ThemePictures(ContentCheck& check) {
    const auto& themes = check.content.ltThemes;
    if (!themes) return;
    const JsonPath root;
    for (std::size_t k = 0; k < themes->size(); ++k) {
        // Shown by number: the level's background and the theme's icon in the menus.
        const std::string n = std::to_string((*themes)[k].themeIndex);
        const JsonPath theme = root.Index(k);
        // Theme number 3 needs "Background/Theme3.png" and "UI/ThemeIcon/bg-3.png". Both are
        // reported at themeIndex, the value their names are built from.
        for (const std::string& picture : {"Background/Theme" + n, "UI/ThemeIcon/bg-" + n})
            if (std::string reason = PictureProblem(check.Root(), picture); !reason.empty())
                check.Report(ContentReader::kThemeFile, theme.Key("themeIndex").ToString(),
                             picture + ".png: " + reason);
    }
}

void PictureRules::EveryPicture(ContentCheck& check) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code overloads end the walk on a failure instead of throwing; files found up to
    // then are still checked.
    for (auto it = std::filesystem::recursive_directory_iterator(check.Root(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png") files.push_back(it->path());
    std::sort(files.begin(), files.end());  // one order, whatever the file system gives
    for (const auto& file : files) {
        // The ending is dropped because PictureProblem adds it again, and generic_string keeps
        // forward slashes in reports on every platform.
        std::string path =
            std::filesystem::relative(file, check.Root(), ec).replace_extension().generic_string();
        if (std::string reason = PictureProblem(check.Root(), path); !reason.empty())
            check.Report(path + ".png", "", reason);
    }
}
