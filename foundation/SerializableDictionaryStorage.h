#pragma once

#include <nlohmann/json.hpp>

// Wraps one value of a stored dictionary whose value type cannot be stored directly.
template <class T>
struct SerializableDictionaryStorage {
    T data{};
};

template <class T>
void to_json(nlohmann::json& j, const SerializableDictionaryStorage<T>& storage) {
    j = nlohmann::json{{"data", storage.data}};
}

template <class T>
void from_json(const nlohmann::json& j, SerializableDictionaryStorage<T>& storage) {
    j.at("data").get_to(storage.data);
}
