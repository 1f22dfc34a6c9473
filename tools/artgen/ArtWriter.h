#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/SpriteEntry.h"

namespace artgen {

// Draws the manifest and writes it under a Resources folder: one sheet "<atlas>.png" with
// its index "<atlas>.json" per atlas, and "<path>.png" per single picture.
class ArtWriter {
public:
    static constexpr int kSheetWidth = 1024;
    static constexpr int kGap = 2;

    explicit ArtWriter(std::filesystem::path root) : root_(std::move(root)) {}

    // False, with `error` set, when a file cannot be written.
    bool WriteAtlas(const std::string& atlas, const std::vector<const SpriteEntry*>& sprites,
                    std::string& error);
    bool WritePicture(const SpriteEntry& entry, std::string& error);

    // A new surface holding the drawn picture; the caller destroys it.
    static cairo_surface_t* Render(const SpriteEntry& entry);

private:
    bool Save(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error);

    std::filesystem::path root_;
};

}  // namespace artgen
