/*
 * Simulates a colour deficiency in three steps: 8-bit values become linear light through a table,
 * a 3x3 matrix mixes the channels, and the result is clamped and encoded back to sRGB.
 * SimulateImage runs Simulate over a packed buffer in place. The table is the one shared state,
 * and it does not change once built.
 */
#include "tools/cvdsim/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 of each deficiency; every row sums to 1, so greys stay grey.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

// The last kind leaves the switch for the final return, so every path returns a matrix. The
// reference is to a constant that lives as long as the program.
const Matrix& MatrixOf(ColourVision::Kind kind) {
    switch (kind) {
        case ColourVision::Kind::Protanopia:
            return kProtanopia;
        case ColourVision::Kind::Deuteranopia:
            return kDeuteranopia;
        case ColourVision::Kind::Tritanopia:
            break;
    }
    return kTritanopia;
}

// sRGB decoding, looked up: images have millions of pixels and only 256 levels.
const std::array<double, 256>& Linear() {
    // Filled on the first call only; later calls just return it.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// Matrix rows hold negative entries and entries above 1, so mixed values can leave 0..1. Pure
// green under protanopia gives red 1.052583, which unclamped would encode to 261 and wrap to 5 in
// a byte.
uint8_t Encode(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(s * 255));
}

}  // namespace

std::string_view ColourVision::Name(Kind kind) {
    switch (kind) {
        case Kind::Protanopia:
            return "protanopia";
        case Kind::Deuteranopia:
            return "deuteranopia";
        case Kind::Tritanopia:
            break;
    }
    return "tritanopia";
}

void ColourVision::Simulate(Kind kind, uint8_t& r, uint8_t& g, uint8_t& b) {
    const Matrix& m = MatrixOf(kind);
    const auto& lin = Linear();
    // All three channels are read before any is written: r, g and b are both input and output.
    const double in[3] = {lin[r], lin[g], lin[b]};
    uint8_t* out[3] = {&r, &g, &b};
    double result[3];
    for (int row = 0; row < 3; ++row)
        result[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
    for (int row = 0; row < 3; ++row) *out[row] = Encode(result[row]);
}

void ColourVision::SimulateImage(Kind kind, uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) Simulate(kind, rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
}
