#include "engine/storage/PlayerPrefs.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

PlayerPrefs::PlayerPrefs() : store_(KeyValueStore::OpenInMemory()) {}

PlayerPrefs::~PlayerPrefs() = default;

bool PlayerPrefs::CanReplace() {
    if (!Slot().store_->InTransaction()) return true;
    // The running transaction would be left pointing at a closed store.
    Log::Error("storage: the save store cannot be replaced inside one of its transactions");
    return false;
}

void PlayerPrefs::Use(std::unique_ptr<KeyValueStore> store) {
    if (!CanReplace()) return;
    Slot().store_ = store ? std::move(store) : KeyValueStore::OpenInMemory();
}

KeyValueStore& PlayerPrefs::OpenFile(const std::filesystem::path& path) {
    if (CanReplace()) {
        auto& slot = Slot().store_;
        // Close the old store first, so reopening the same file never holds two connections.
        slot.reset();
        slot = KeyValueStore::OpenFile(path);
    }
    return Current();
}

KeyValueStore& PlayerPrefs::OpenInMemory() {
    Use(KeyValueStore::OpenInMemory());
    return Current();
}

}  // namespace engine
