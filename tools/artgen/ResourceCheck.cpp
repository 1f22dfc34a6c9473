/*
 * Compares the files under a resource root with what the tool's own tables expect, collecting
 * problem lines instead of stopping at the first. Atlas indexes and sheet sizes are loaded first
 * because the sprite loop looks them up by atlas name. Generated text files are then compared byte
 * for byte, and clips are judged by their WAV header and length.
 */
#include "tools/artgen/ResourceCheck.h"

#include <cairo.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "tools/artgen/FlowerSkeletons.h"
#include "tools/artgen/Manifest.h"
#include "tools/artgen/SoundBank.h"
#include "tools/artgen/Synth.h"

namespace artgen {

namespace {

// The pixel size of a PNG file, or {0, 0} when it cannot be read.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
    std::pair<int, int> size{0, 0};
    // On failure Cairo hands back an error surface, not null, so it is asked for its status and
    // destroyed either way.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        size = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

uint32_t Le(const std::string& d, size_t at, int bytes) {
    uint32_t v = 0;
    // Little-endian, built from the last byte down: 0x22 0x56 gives 0x5622 = 22050. The caller
    // must make sure that at + bytes stays within d.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
    return v;
}

}  // namespace

std::vector<std::string> ResourceCheck::Run(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    std::map<std::string, nlohmann::json> frames;
    std::map<std::string, std::pair<int, int>> sheets;
    for (const std::string& atlas : Manifest::Atlases()) {
        std::ifstream in(root / (atlas + ".json"));
        // With exceptions off, a missing or malformed file yields a discarded value, caught by the
        // next test.
        nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
        if (index.is_discarded() || !index.contains("frames") || !index["frames"].is_object()) {
            problems.push_back(atlas + ".json: missing or without a \"frames\" object");
            continue;
        }
        frames[atlas] = index["frames"];
        sheets[atlas] = PngSize(root / (atlas + ".png"));
        if (sheets[atlas].first == 0) problems.push_back(atlas + ".png: missing or unreadable");
    }
    for (const SpriteEntry& s : Manifest::Sprites()) {
        if (s.atlas.empty()) {
            const auto size = PngSize(root / (s.name + ".png"));
            if (size != std::pair<int, int>{s.width, s.height})
                problems.push_back(s.name + ".png: missing or not " + std::to_string(s.width) + "x" +
                                   std::to_string(s.height));
            continue;
        }
        auto it = frames.find(s.atlas);
        // An index that failed to load has been reported once already, so its sprites are passed
        // over.
        if (it == frames.end()) continue;
        if (!it->second.contains(s.name)) {
            problems.push_back(s.atlas + ".json: frames." + s.name + ": missing");
            continue;
        }
        const nlohmann::json& f = it->second[s.name];
        // The defaults make an absent x or y fail the bounds test below, and an absent w or h read
        // as zero.
        const int x = f.value("x", -1), y = f.value("y", -1), w = f.value("w", 0), h = f.value("h", 0);
        const auto [sw, sh] = sheets[s.atlas];
        if (w != s.width || h != s.height)
            problems.push_back(s.atlas + ".json: frames." + s.name + ": size is not " +
                               std::to_string(s.width) + "x" + std::to_string(s.height));
        if (x < 0 || y < 0 || x + w > sw || y + h > sh)
            problems.push_back(s.atlas + ".json: frames." + s.name + ": outside the sheet");
    }
    for (const auto& [path, text] : FlowerSkeletons::Files()) {
        std::ifstream in(root / path, std::ios::binary);
        const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (d != text) problems.push_back(path + ": missing or not what artgen writes");
    }
    for (const SoundBank::Clip& clip : SoundBank::Clips()) {
        const std::string name = "Audio/" + clip.name + ".wav";
        std::ifstream in(root / name, std::ios::binary);
        const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The length test runs first, so the header reads stay in range. The offsets are those of
        // a plain 44-byte header: PCM tag, channels, rate, bits per sample, data length. As data
        // length plus 44 must equal the file size, a truncated clip or one with a trailing chunk
        // fails.
        const bool ok = d.size() > 44 && d.compare(0, 4, "RIFF") == 0 && d.compare(8, 4, "WAVE") == 0 &&
                        Le(d, 20, 2) == 1 && Le(d, 22, 2) == 1 && Le(d, 24, 4) == Synth::kRate &&
                        Le(d, 34, 2) == 16 && Le(d, 40, 4) + 44 == d.size();
        if (!ok) problems.push_back(name + ": missing or not 16-bit mono PCM at 22050 Hz");
    }
    return problems;
}

}  // namespace artgen
