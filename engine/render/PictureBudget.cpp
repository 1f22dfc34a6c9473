/*
 * Tracks large file-backed textures by the frame that last drew them. Entries hold weak pointers,
 * so tracking never keeps a picture alive. Trim drops dead entries, then releases pixels, oldest
 * stamp first, until the total fits.
 */
#include "engine/render/PictureBudget.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

PictureBudget::PictureBudget() {
    entries_.reserve(32);
}

bool PictureBudget::IsLarge(const Texture& texture) {
    return texture.FileBacked() && texture.Bytes() >= kLargeBytes;
}

// A new texture can get a dead one's address, so a match also requires the entry to be alive;
// otherwise the new picture would go untracked.
void PictureBudget::Note(const std::shared_ptr<Texture>& texture, uint64_t frame) {
    // Few large pictures exist at once: a scan is cheaper than any index.
    for (Entry& entry : entries_)
        if (entry.raw == texture.get() && !entry.texture.expired()) {
            entry.lastFrame = frame;
            return;
        }
    entries_.push_back({texture, texture.get(), frame});
}

size_t PictureBudget::HeldBytes() const {
    size_t held = 0;
    for (const Entry& entry : entries_)
        if (auto texture = entry.texture.lock(); texture && texture->IsDecoded()) held += texture->Bytes();
    return held;
}

void PictureBudget::Trim(uint64_t frame) {
    std::erase_if(entries_, [](const Entry& entry) { return entry.texture.expired(); });
    size_t held = HeldBytes();
    // With 40 MiB held, a 32 MiB budget and 6 MiB pictures, two go: 40, 34, 28.
    while (held > budget_) {
        Entry* oldest = nullptr;
        for (Entry& entry : entries_) {
            if (entry.lastFrame >= frame) continue;
            auto texture = entry.texture.lock();
            if (!texture || !texture->IsDecoded()) continue;
            if (!oldest || entry.lastFrame < oldest->lastFrame) oldest = &entry;
        }
        if (!oldest) return;  // everything held was drawn this frame
        auto texture = oldest->texture.lock();
        held -= texture->Bytes();
        texture->ReleasePixels();
    }
}

}  // namespace engine
