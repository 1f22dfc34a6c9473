#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Context;
}

// What the game may ask of the device it runs on. On the desktop the model is the machine's
// kind, the language comes from the locale, and links open with xdg-open when it exists.
class Device {
public:
    // "Desktop" on the desktop; tests may pretend to be another model.
    static std::string Model();
    static std::string OperatingSystem();
    // Two-letter language code from LC_ALL / LC_MESSAGES / LANG ("en" when unknown).
    static std::string Language();
    // A stable id of this installation's machine for services that need a user id: a hash of
    // the machine id (never the machine id itself), "desktop-unknown" when there is none.
    static std::string UniqueIdentifier();
    // Opens a web link or a mailto: address; returns false (logged) when it cannot.
    static bool OpenUrl(const std::string& url);

    // Tests see the addresses the game would open instead of starting anything; the opener's
    // answer is what OpenUrl returns.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpenerForTests(UrlOpener opener);

    static void SetModelForTests(std::string model);

    // A context starts with the real device: its model, and links opened for real.
    static void Install(engine::Context& context);

private:
    // What a test changed of the device.
    struct State {
        std::optional<std::string> model;
        UrlOpener urlOpener;
    };
    static State& Current();
};
