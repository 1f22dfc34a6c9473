#include "platform/Settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

bool Settings::Load(const std::filesystem::path& file) {
    s_values.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Info("settings: no " + file.string() + "; online services stay off");
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("settings: " + file.string() + " is not a JSON object; it is ignored");
        return false;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_string())
            s_values[key] = value.get<std::string>();
        else
            engine::Log::Warning("settings: \"" + key + "\" is not a text; it is ignored");
    }
    return true;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    auto it = s_values.find(key);
    return it == s_values.end() ? std::string(fallback) : it->second;
}

bool Settings::Has(std::string_view key) {
    return s_values.find(key) != s_values.end();
}

void Settings::Set(std::string key, std::string value) {
    s_values[std::move(key)] = std::move(value);
}

void Settings::ResetForTests() {
    s_values.clear();
}
