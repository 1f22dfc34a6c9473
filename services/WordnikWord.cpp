/*
 * Decodes one JSON entry by passing its members through ReadText into a local word, which replaces
 * the caller's only when all of them could be read.
 */
#include "services/WordnikWord.h"

#include <utility>

namespace {

bool ReadText(const nlohmann::json& entry, const char* key, std::string& out, std::string& problem) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) {
        out.clear();
    } else if (it->is_string()) {
        out = it->get<std::string>();
    } else if (it->is_number() || it->is_boolean()) {
        // dump gives the JSON spelling, so a status code sent as the number 404 is kept as "404"
        // and true as "true".
        out = it->dump();
    } else {
        problem =
            std::string("\"") + key + "\" is " + (it->is_array() ? "an array" : "an object") + ", not a text";
        return false;
    }
    return true;
}

}  // namespace

bool WordnikWord::Decode(const nlohmann::json& json, WordnikWord& out, std::string& problem) {
    if (!json.is_object()) {
        problem = std::string("an entry is ") + json.type_name() + ", not an object";
        return false;
    }
    WordnikWord word;
    // The && chain stops at the first unreadable member, so `problem` describes that one and the
    // members after it are not looked at.
    const bool ok = ReadText(json, "id", word.id, problem) && ReadText(json, "word", word.word, problem) &&
                    ReadText(json, "text", word.text, problem) &&
                    ReadText(json, "attributionText", word.attributionText, problem) &&
                    ReadText(json, "example", word.example, problem) &&
                    ReadText(json, "error", word.error, problem) &&
                    ReadText(json, "statusCode", word.statusCode, problem);
    if (ok) out = std::move(word);
    return ok;
}
