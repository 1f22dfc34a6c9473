/*
 * Sorts an index list rather than the sizes themselves, then fills shelves left to right, so each
 * position lands back in its input slot.
 */
#include "tools/artgen/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace artgen {

std::vector<AtlasPacker::Place> AtlasPacker::Pack(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    std::vector<Place> places(sizes.size());
    int x = gap_, y = gap_, shelf = 0;
    for (size_t i : order) {
        const auto [w, h] = sizes[i];
        // The x > gap_ test keeps a rectangle wider than the sheet from leaving an empty shelf
        // above it.
        if (x + w + gap_ > sheetWidth_ && x > gap_) {
            y += shelf + gap_;
            x = gap_;
            shelf = 0;
        }
        places[i] = {x, y};
        x += w + gap_;
        shelf = std::max(shelf, h);
    }
    // A height divisible by four keeps the sheet friendly to texture uploads.
    sheetHeight_ = (y + shelf + gap_ + 3) / 4 * 4;
    return places;
}

}  // namespace artgen
