/*
 * Lays sprites out row by row on one opaque sheet and returns whether the PNG was written. Each
 * picture comes fresh from ArtWriter::Render, is shrunk into its cell if need be and destroyed at
 * once, so one is held at a time.
 */
#include "tools/artgen/ContactSheet.h"

#include <cairo.h>

#include <algorithm>

#include "tools/artgen/ArtWriter.h"
#include "tools/artgen/Painter.h"

namespace artgen {

bool ContactSheet::Write(const std::filesystem::path& file, const std::vector<const SpriteEntry*>& sprites,
                         int cell, int columns) {
    const int label = 22;
    // Rounds up, so 7 sprites in 3 columns give (7 + 2) / 3 = 3 rows; columns must not be zero.
    const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * (cell + label));
    {
        Painter p(sheet);
        cairo_t* cr = p.Cr();
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
        cairo_paint(cr);
        for (size_t i = 0; i < sprites.size(); ++i) {
            const SpriteEntry& s = *sprites[i];
            const int cx = static_cast<int>(i % columns) * cell,
                      cy = static_cast<int>(i / columns) * (cell + label);
            for (int y = 0; y < cell; y += 12)
                for (int x = 0; x < cell; x += 12) {
                    // x and y are multiples of 12, so the parity of their sum over 12 flips from
                    // square to square.
                    const bool dark = ((x + y) / 12) % 2;
                    cairo_rectangle(cr, cx + x, cy + y, 12, 12);
                    cairo_set_source_rgb(cr, dark ? 0.8 : 0.9, dark ? 0.8 : 0.9, dark ? 0.82 : 0.92);
                    cairo_fill(cr);
                }
            cairo_surface_t* picture = ArtWriter::Render(s);
            // Never enlarges, and keeps at least 4 pixels free on each side: a 184-wide, low
            // sprite in a 100-pixel cell gets 92 / 184 = 0.5.
            const double k = std::min({1.0, (cell - 8.0) / s.width, (cell - 8.0) / s.height});
            p.Save();
            cairo_translate(cr, cx + (cell - s.width * k) / 2, cy + (cell - s.height * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            p.Restore();
            cairo_surface_destroy(picture);
            p.Text(s.name, cx + cell / 2.0, cy + cell + label / 2.0, 11, {0.2, 0.2, 0.2, 1});
        }
    }
    const bool ok = cairo_surface_write_to_png(sheet, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace artgen
