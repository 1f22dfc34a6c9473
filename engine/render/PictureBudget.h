#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// Keeps the large pictures loaded from files (map pages, backgrounds, atlases) that a renderer
// holds copies of under a byte budget, so memory follows what the screens show rather than
// everything ever shown. After each frame, while the copies of large pictures add up to more
// than the budget, the one drawn longest ago lets go of its pixels and decodes again when it is
// next drawn. A picture drawn in the frame just finished is never let go, whatever the budget.
class PictureBudget {
public:
    // A picture of at least this many bytes (256 x 1024 pixels) counts as large.
    static constexpr size_t kLargeBytes = size_t{1} << 20;
    // The game's atlases, a map's three pages and a background (27.5 MiB) fit with a page to
    // spare; everything the game could load would be 63 MiB.
    static constexpr size_t kDefaultBytes = size_t{32} << 20;

    PictureBudget();

    void SetBytes(size_t bytes) { budget_ = bytes; }
    size_t Bytes() const { return budget_; }

    // `texture` was drawn in frame `frame`.
    void Drawn(const std::shared_ptr<Texture>& texture, uint64_t frame) {
        if (texture && IsLarge(*texture)) Note(texture, frame);
    }
    // Frame `frame` is drawn: lets go of the least recently drawn large pictures over the budget.
    void Trim(uint64_t frame);
    // The bytes of the large pictures whose pixels or renderer copy are held now.
    size_t HeldBytes() const;

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        const Texture* raw = nullptr;
        uint64_t lastFrame = 0;
    };

    static bool IsLarge(const Texture& texture);
    void Note(const std::shared_ptr<Texture>& texture, uint64_t frame);

    size_t budget_ = kDefaultBytes;
    std::vector<Entry> entries_;
};

}  // namespace engine
