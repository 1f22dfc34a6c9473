// cvdsim: shows a screenshot as players with colour-vision deficiency see it.
//
//   cvdsim IN.png OUT.png
//
// OUT is one sheet, half the size of IN per panel: the picture as it is, then under simulated
// protanopia, deuteranopia and tritanopia, side by side.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/cvdsim/ColourVision.h"

namespace {

// A 2x2 box average: the sheet of four stays a size one can look at.
void HalveInto(const std::vector<uint8_t>& src, int w, int h, std::vector<uint8_t>& sheet, int sheetWidth,
               int offsetX) {
    // Halving rounds down, so an odd last row or column is dropped and no read passes the edge:
    // with w = 5, x is 0 or 1 and columns 0 to 3 are read.
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) sum += src[4 * ((2 * y + dy) * w + 2 * x + dx) + c];
                // The sum is at most 4 * 255 = 1020, so the average fits a byte; fractions are cut
                // off.
                sheet[4 * (y * sheetWidth + offsetX + x) + c] = static_cast<uint8_t>(sum / 4);
            }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cvdsim IN.png OUT.png\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "cvdsim: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, which is the order
    // SimulateImage indexes.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) {
        std::fprintf(stderr, "cvdsim: cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    const int w = image->w, h = image->h;
    std::vector<uint8_t> original(static_cast<size_t>(w) * h * 4);
    // Surface rows may be padded to a pitch wider than w * 4, so they are copied one at a time
    // into a buffer without gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(original.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<uint8_t*>(image->pixels) + static_cast<size_t>(y) * image->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_FreeSurface(image);

    // The width comes from the rounded panel: w = 101 gives panels of 50 and a sheet of 200, where
    // w * 2 would leave two columns unfilled.
    const int panel = w / 2, sheetWidth = panel * 4, sheetHeight = h / 2;
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetWidth) * sheetHeight * 4, 255);
    HalveInto(original, w, h, sheet, sheetWidth, 0);
    int slot = 1;
    for (ColourVision::Kind kind : ColourVision::kAll) {
        // SimulateImage overwrites its buffer, so each kind starts from a fresh copy of the
        // original.
        std::vector<uint8_t> seen = original;
        ColourVision::SimulateImage(kind, seen.data(), static_cast<size_t>(w) * h);
        HalveInto(seen, w, h, sheet, sheetWidth, panel * slot++);
    }
    // The surface borrows the pixels of sheet, which must outlive it; freeing the surface leaves
    // the vector alone.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(sheet.data(), sheetWidth, sheetHeight, 32,
                                                          sheetWidth * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = out && IMG_SavePNG(out, argv[2]) == 0;
    if (out) SDL_FreeSurface(out);
    if (!ok) {
        // IMG_GetError is SDL's own error text, so it also covers a surface that could not be
        // created.
        std::fprintf(stderr, "cvdsim: cannot write %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    // Printing data() with %s works because Name returns views of whole, null-terminated literals.
    std::printf("cvdsim: %s -> %s (as seen, %s, %s, %s)\n", argv[1], argv[2],
                ColourVision::Name(ColourVision::kAll[0]).data(), ColourVision::Name(ColourVision::kAll[1]).data(),
                ColourVision::Name(ColourVision::kAll[2]).data());
    return 0;
}
