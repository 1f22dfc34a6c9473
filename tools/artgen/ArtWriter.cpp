/*
 * Draws sprites with cairo and writes them as PNG files, either packed on one sheet with a JSON
 * index or one picture per file. Both ways render through Render and store through Save, and they
 * report failure by returning false with a message in error. Surfaces are passed as raw pointers,
 * so whoever receives one from Render must destroy it.
 */
#include "tools/artgen/ArtWriter.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/artgen/AtlasPacker.h"
#include "tools/artgen/Painter.h"
#include "tools/artgen/PngFile.h"

namespace artgen {

cairo_surface_t* ArtWriter::Render(const SpriteEntry& entry) {
    cairo_surface_t* surface = cairo_image_surface_create(
        entry.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    {
        // The painter's scope ends before the flush, so it is finished with the surface by then.
        Painter p(surface);
        entry.draw(p);
    }
    cairo_surface_flush(surface);
    return surface;
}

// The result is that of the PNG write alone; ec just keeps create_directories from throwing.
bool ArtWriter::Save(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return PngFile::Write(surface, file, error);
}

bool ArtWriter::WriteAtlas(const std::string& atlas, const std::vector<const SpriteEntry*>& sprites,
                           std::string& error) {
    std::vector<std::pair<int, int>> sizes;
    for (const SpriteEntry* s : sprites) sizes.emplace_back(s->width, s->height);
    // Places come back in the order of sizes, so index i means the same sprite in both lists.
    AtlasPacker packer(kSheetWidth, kGap);
    const auto places = packer.Pack(sizes);

    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, packer.SheetHeight());
    cairo_t* cr = cairo_create(sheet);
    // SOURCE copies colour and alpha as they are instead of blending them with the empty sheet.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    nlohmann::json frames = nlohmann::json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteEntry& s = *sprites[i];
        cairo_surface_t* picture = Render(s);
        // The offset puts the picture's corner at its place, and the rectangle limits the copy to
        // the sprite's own area.
        cairo_set_source_surface(cr, picture, places[i].x, places[i].y);
        cairo_rectangle(cr, places[i].x, places[i].y, s.width, s.height);
        cairo_fill(cr);
        cairo_surface_destroy(picture);
        nlohmann::json frame = {{"x", places[i].x}, {"y", places[i].y}, {"w", s.width}, {"h", s.height}};
        if (s.border != std::array<int, 4>{0, 0, 0, 0})
            frame["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
        // Frames are keyed by name, so a repeated name would replace the earlier entry.
        frames[s.name] = std::move(frame);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    const bool saved = Save(sheet, root_ / (atlas + ".png"), error);
    cairo_surface_destroy(sheet);
    // The index is written after the image, so a failed image leaves no new index behind.
    if (!saved) return false;

    const nlohmann::json index = {{"frames", frames},
                                  {"meta",
                                   {{"image", std::filesystem::path(atlas).filename().string() + ".png"},
                                    {"size", {{"w", kSheetWidth}, {"h", packer.SheetHeight()}}}}}};
    const std::filesystem::path file = root_ / (atlas + ".json");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << index.dump(1) << '\n';
    // One test covers both a file that did not open and a failed write.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool ArtWriter::WritePicture(const SpriteEntry& entry, std::string& error) {
    cairo_surface_t* picture = Render(entry);
    const bool saved = Save(picture, root_ / (entry.name + ".png"), error);
    cairo_surface_destroy(picture);
    return saved;
}

}  // namespace artgen
