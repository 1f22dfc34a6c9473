#pragma once

#include <string>

#include <nlohmann/json.hpp>

// One entry of the dictionary service's answer: a definition of `word` with its source line
// and, sometimes, an example. The service also answers errors in this shape, which is why an
// entry carries `error` and `statusCode`.
struct WordnikWord {
    std::string id{};
    std::string word{};
    std::string text{};
    std::string attributionText{};
    std::string example{};
    std::string error{};
    std::string statusCode{};

    // Worth showing: it has a definition and reports no error.
    bool IsUsable() const { return !text.empty() && error.empty() && statusCode.empty(); }

    // Reads one entry. A member that is missing or null reads as empty and a number or a
    // boolean as its JSON text (the service sends ids and status codes as numbers); an entry
    // that is not an object, or a member that is an array or object, is an error described in
    // `problem`. Other members are ignored.
    static bool Decode(const nlohmann::json& json, WordnikWord& out, std::string& problem);

    bool operator==(const WordnikWord&) const = default;
};
