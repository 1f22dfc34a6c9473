/*
 * Holds text settings in the current game context, filled from a JSON object and changeable in
 * memory; nothing here writes them back to the file.
 */
#include "platform/Settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

void Settings::Install(engine::Context& context) {
    context.Install<State>();
}

Settings::State& Settings::Current() {
    return engine::Context::Current().Get<State>();
}

bool Settings::Load(const std::filesystem::path& file) {
    auto& values = Current().values;
    // Cleared before any check, so a missing or unreadable file leaves no old values. This also
    // drops values given to Set earlier; overrides must come after Load.
    values.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Info("settings: no " + file.string() + "; online services stay off");
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The final false turns parse exceptions off: malformed or empty text yields a discarded
    // value, tested next.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("settings: " + file.string() + " is not a JSON object; it is ignored");
        return false;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else
            engine::Log::Warning("settings: \"" + key + "\" is not a text; it is ignored");
    }
    return true;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    const auto& values = Current().values;
    auto it = values.find(key);
    // The fallback serves only a missing key; a key stored with an empty text returns that empty
    // text.
    return it == values.end() ? std::string(fallback) : it->second;
}

bool Settings::Has(std::string_view key) {
    const auto& values = Current().values;
    return values.find(key) != values.end();
}

void Settings::Set(std::string key, std::string value) {
    Current().values[std::move(key)] = std::move(value);
}
