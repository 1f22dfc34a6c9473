/*
 * Turns a finished Cairo surface into a PNG through libpng. An ARGB32 picture is flushed, copied
 * into a tightly packed RGBA buffer by StraightRgba, given edge colours by BleedIntoTransparent
 * and handed row by row to Encode. Other formats skip all of this. The bleed must follow the
 * unpremultiplying, as it averages straight colours and relies on transparent pixels having been
 * zeroed.
 */
#include "tools/artgen/PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace artgen {

namespace {

// Cairo's premultiplied native-endian ARGB to straight RGBA bytes, rounding as Cairo's PNG
// writer does.
std::vector<uint8_t> StraightRgba(cairo_surface_t* surface, int w, int h) {
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t pixel;
            // Reading a whole uint32_t keeps the shifts below right on either byte order. Rows
            // start at multiples of stride, which can exceed w * 4.
            std::memcpy(&pixel, data + static_cast<size_t>(y) * stride + x * 4, 4);
            const uint32_t a = pixel >> 24;
            uint8_t* p = out.data() + (static_cast<size_t>(y) * w + x) * 4;
            // Zero alpha has no colour to recover and would divide by zero below.
            if (a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128.
            p[0] = static_cast<uint8_t>((((pixel >> 16) & 0xff) * 255 + a / 2) / a);
            p[1] = static_cast<uint8_t>((((pixel >> 8) & 0xff) * 255 + a / 2) / a);
            p[2] = static_cast<uint8_t>(((pixel & 0xff) * 255 + a / 2) / a);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

// Fully transparent pixels take the mean colour of their opaque 8-neighbours, read from the
// picture as it was before this pass.
void BleedIntoTransparent(std::vector<uint8_t>& px, int w, int h) {
    const std::vector<uint8_t> source = px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px.data() + (static_cast<size_t>(y) * w + x) * 4;
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint8_t* q = source.data() + (static_cast<size_t>(ny) * w + nx) * 4;
                    // Alpha is left at 0, so a pixel filled by this pass still counts as
                    // transparent here, and colour spreads one pixel outwards, no further.
                    if (q[3] == 0) continue;
                    r += q[0], g += q[1], b += q[2], ++n;
                }
            }
            if (n > 0) {
                p[0] = static_cast<uint8_t>(r / n);
                p[1] = static_cast<uint8_t>(g / n);
                p[2] = static_cast<uint8_t>(b / n);
            }
        }
    }
}

// libpng reports failures by longjmp: nothing here lives across it but the structs.
bool Encode(FILE* out, const uint8_t* px, int w, int h) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in the calls below jumps back here with a nonzero value, so this branch frees
    // the structs; the caller still closes the file.
    if (!info || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, px + static_cast<size_t>(y) * w * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngFile::Write(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
    // Set up front so the failing returns share it. The text is there on success too, so callers
    // go by the result.
    error = "cannot write " + file.string();
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return cairo_surface_write_to_png(surface, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> px = StraightRgba(surface, w, h);
    BleedIntoTransparent(px, w, h);

    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return false;
    const bool written = Encode(out, px.data(), w, h);
    // fclose comes first so that the file is closed even when Encode failed, and a flush error at
    // closing counts as a failed write.
    return std::fclose(out) == 0 && written;
}

}  // namespace artgen
