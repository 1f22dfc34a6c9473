#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace artgen {

// Writes a Cairo image surface as a PNG the game can draw without any work on load: an
// ARGB32 surface becomes straight (not premultiplied) RGBA, unpremultiplied exactly as
// Cairo's own writer does, and every fully transparent pixel takes the mean colour of its
// opaque 8-neighbours (alpha stays 0), so linear filtering at a shape's edge blends towards
// the shape's colour, not black. Opaque (RGB24) surfaces go through Cairo's writer unchanged.
class PngFile {
public:
    // False, with `error` set, when the file cannot be written.
    static bool Write(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error);
};

}  // namespace artgen
