#pragma once

#include <vector>

namespace artgen {

// Places rectangles on a sheet of fixed width in shelves, tallest first, with a transparent
// gap between neighbours so filtering never bleeds one sprite into the next.
class AtlasPacker {
public:
    struct Place {
        int x = 0, y = 0;
    };

    AtlasPacker(int sheetWidth, int gap) : sheetWidth_(sheetWidth), gap_(gap) {}

    // Positions in the order of `sizes` (each {w, h}); ties keep the input order, so the
    // layout is the same on every run.
    std::vector<Place> Pack(const std::vector<std::pair<int, int>>& sizes);
    int SheetHeight() const { return sheetHeight_; }

private:
    int sheetWidth_, gap_;
    int sheetHeight_ = 0;
};

}  // namespace artgen
