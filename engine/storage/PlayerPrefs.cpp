#include "engine/storage/PlayerPrefs.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

bool CanReplace() {
    if (!Slot() || !Slot()->InTransaction()) return true;
    // The running transaction would be left pointing at a closed store.
    Log::Error("storage: the save store cannot be replaced inside one of its transactions");
    return false;
}

}  // namespace

void PlayerPrefs::Use(std::unique_ptr<KeyValueStore> store) {
    if (!CanReplace()) return;
    Slot() = store ? std::move(store) : KeyValueStore::OpenInMemory();
}

KeyValueStore& PlayerPrefs::OpenFile(const std::filesystem::path& path) {
    if (CanReplace()) {
        // Close the old store first, so reopening the same file never holds two connections.
        Slot().reset();
        Slot() = KeyValueStore::OpenFile(path);
    }
    return Current();
}

KeyValueStore& PlayerPrefs::OpenInMemory() {
    Use(KeyValueStore::OpenInMemory());
    return Current();
}

KeyValueStore& PlayerPrefs::Current() {
    auto& slot = Slot();
    if (!slot) slot = KeyValueStore::OpenInMemory();
    return *slot;
}

void PlayerPrefs::ResetForTests() {
    Slot() = KeyValueStore::OpenInMemory();
}

}  // namespace engine
