#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Context.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

// The context's save store, reached from anywhere without passing it around. Until a store is
// opened it is a fresh in-memory one, so code that runs early (or a test, which never opens a
// file) still reads defaults and keeps what it writes for the context's life.
// Main thread only. Do not replace the store from inside one of its transactions.
class PlayerPrefs {
public:
    // Makes `store` the current store (null: a fresh in-memory one); the old one is closed.
    static void Use(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore& OpenFile(const std::filesystem::path& path);
    static KeyValueStore& OpenInMemory();
    static KeyValueStore& Current() { return *Slot().store_; }

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }

    static bool SetInt(std::string_view key, int value) { return Current().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Current().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) {
        return Current().SetString(key, value);
    }

    static bool RunInTransaction(const std::function<void()>& body) {
        return Current().RunInTransaction(body);
    }
    static void CancelTransaction() { Current().CancelTransaction(); }

    PlayerPrefs();
    ~PlayerPrefs();

private:
    static PlayerPrefs& Slot() { return Context::Current().Get<PlayerPrefs>(); }
    static bool CanReplace();

    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
