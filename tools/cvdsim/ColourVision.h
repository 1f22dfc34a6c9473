#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Simulated colour-vision deficiency: the full dichromacies (protanopia, deuteranopia,
// tritanopia) as the colour matrices of Machado, Oliveira and Fernandes (2009), applied in
// linear RGB. Used to check that the game's cues survive without the colours they use.
class ColourVision {
public:
    enum class Kind { Protanopia, Deuteranopia, Tritanopia };
    static constexpr std::array<Kind, 3> kAll{Kind::Protanopia, Kind::Deuteranopia, Kind::Tritanopia};

    static std::string_view Name(Kind kind);
    // One sRGB pixel (8 bits a channel, alpha untouched) as the deficiency shows it.
    static void Simulate(Kind kind, uint8_t& r, uint8_t& g, uint8_t& b);
    // A whole RGBA buffer.
    static void SimulateImage(Kind kind, uint8_t* rgba, size_t pixels);
};
