#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Context;
}

// The settings of this installation: service addresses and keys, the store package id, the
// support mail. A flat JSON object of texts read once at start-up; nothing secret is built
// into the game, and values are never written to the log.
class Settings {
public:
    // Reads `file`; a missing file means no settings (logged once), a malformed one is
    // reported and ignored. Returns false only for a file that exists but cannot be used.
    static bool Load(const std::filesystem::path& file);
    // The value of `key`, or `fallback` when it is not set.
    static std::string Get(std::string_view key, std::string_view fallback = {});
    static bool Has(std::string_view key);
    static void Set(std::string key, std::string value);

    // The app store's address ("https://..."), under which the game's page is
    // "/store/apps/details?id=<package id>".
    static constexpr std::string_view kStoreUrl = "store.url";
    static constexpr std::string_view kStorePackageId = "store.packageId";
    // Where players' feedback mail goes.
    static constexpr std::string_view kSupportMail = "support.mail";
    static std::string StoreUrl() { return Get(kStoreUrl); }
    static std::string StorePackageId() { return Get(kStorePackageId); }
    static std::string SupportMail() { return Get(kSupportMail); }

    // A context's settings start empty.
    static void Install(engine::Context& context);

private:
    struct State {
        std::map<std::string, std::string, std::less<>> values;
    };
    static State& Current();
};
