#pragma once

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The label font, opened once per pixel size and style and kept open. The files are the
// system's DejaVu Sans regular and bold unless overridden, first by SetFontFiles and then
// by the LETTERFALL_FONT / LETTERFALL_FONT_BOLD environment variables. Italic is the same
// face slanted by the font engine.
class FontCache {
public:
    static constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // nullptr when the font file cannot be opened (logged once per file).
    TTF_Font* Get(int pixelSize, bool bold, bool italic);
    size_t OpenCount() const { return fonts_.size(); }

    // Font files for caches made from now on; an empty path restores the default.
    static void SetFontFiles(std::string regular, std::string bold);
    static std::string RegularFile();
    static std::string BoldFile();
    // Empty when `file` is there and starts like a TrueType or OpenType font; otherwise why not.
    // Reads four bytes, so start-up can refuse to run without its labels' font cheaply.
    static std::string CheckFontFile(const std::string& file);

private:
    TTF_Font* Open(const std::string& file, int pixelSize);

    struct Entry {
        int size;
        bool bold;
        bool italic;
        TTF_Font* font;
    };
    std::vector<Entry> fonts_;
    std::vector<std::string> failedFiles_;
    std::string regular_, bold_;
    bool ttfReady_ = false;
};

}  // namespace engine
