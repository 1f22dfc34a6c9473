/*
 * Opens label fonts on demand and holds them until the cache is destroyed. The constructor fixes
 * both file paths, so a later SetFontFiles leaves existing caches unchanged. Get searches the open
 * fonts first and otherwise goes through Open, which remembers the files that failed. The cache
 * owns the handles it returns, so callers must not close them or use them after it is gone.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"

namespace engine {
namespace {

// A cache made outside any context (a fixture's member) opens the default files.
const FontFiles& Chosen() {
    // Static, so the reference returned when no files were chosen stays valid.
    static const FontFiles kNone;
    const FontFiles* chosen = Context::Exists() ? Context::Current().Find<FontFiles>() : nullptr;
    return chosen ? *chosen : kNone;
}

// A variable that is set but empty counts as unset, so the fallback applies.
std::string Pick(const std::string& setting, const char* envName, const char* fallback) {
    if (!setting.empty()) return setting;
    if (const char* env = std::getenv(envName); env && *env) return env;
    return fallback;
}

}  // namespace

FontCache::FontCache() : regular_(RegularFile()), bold_(BoldFile()) {
    // TTF_Init counts its callers, so every cache can pair it with its own TTF_Quit.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("cannot start the font engine: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit, which may shut the library down.
    for (auto& e : fonts_) TTF_CloseFont(e.font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

void FontCache::SetFontFiles(std::string regular, std::string bold) {
    auto& chosen = Context::Current().Get<FontFiles>();
    chosen.regular = std::move(regular);
    chosen.bold = std::move(bold);
}

std::string FontCache::RegularFile() {
    return Pick(Chosen().regular, "LETTERFALL_FONT", kDefaultRegular);
}
std::string FontCache::BoldFile() {
    return Pick(Chosen().bold, "LETTERFALL_FONT_BOLD", kDefaultBold);
}

std::string FontCache::CheckFontFile(const std::string& file) {
    std::error_code ec;
    // With an error_code a failed lookup yields false instead of throwing, so it also reads as
    // missing.
    if (!std::filesystem::is_regular_file(file, ec)) return "missing";
    std::ifstream in(file, std::ios::binary);
    char tag[4] = {};
    if (!in.read(tag, sizeof tag)) return "too short to be a font";
    // TrueType, OpenType with outlines, old Apple TrueType, a collection.
    for (const char* known : {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"})
        if (std::memcmp(tag, known, sizeof tag) == 0) return {};
    return "not a TrueType or OpenType font";
}

TTF_Font* FontCache::Get(int pixelSize, bool bold, bool italic) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    // Entries are keyed by the requested style, so a bold request served by the regular face is
    // found here next time.
    for (auto& e : fonts_)
        if (e.size == pixelSize && e.bold == bold && e.italic == italic) return e.font;
    int style = italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    TTF_Font* font = Open(bold ? bold_ : regular_, pixelSize);
    if (!font && bold) {
        // Without the bold face the regular one is emboldened by the font engine.
        font = Open(regular_, pixelSize);
        style |= TTF_STYLE_BOLD;
    }
    if (!font) return nullptr;
    TTF_SetFontStyle(font, style);
    fonts_.push_back({pixelSize, bold, italic, font});
    return font;
}

TTF_Font* FontCache::Open(const std::string& file, int pixelSize) {
    // One failure rules a file out at every size for this cache's lifetime, which also keeps a
    // label drawn each frame from flooding the log.
    if (std::find(failedFiles_.begin(), failedFiles_.end(), file) != failedFiles_.end()) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        Log::Error("cannot open font " + file + ": " + TTF_GetError());
        failedFiles_.push_back(file);
    }
    return font;
}

}  // namespace engine
