/*
 * Loads tutorial index files and step scripts and checks their shape. Parse turns a resource into
 * JSON or an error, and ReadIndex and ReadScript put their own structural tests on top. CheckAll
 * chains them: each script path found in an index is passed to ReadScript. Errors travel as return
 * values, with the file and the JSON path of the offending value, and the first one ends the work.
 */
#include "config/TutorialScripts.h"

#include "engine/resources/Resources.h"

namespace {

ContentError Problem(std::string_view file, std::string path, std::string reason,
                     ContentError::Kind kind = ContentError::Kind::BadContent) {
    return ContentError{kind, std::string(file), std::move(path), std::move(reason)};
}

ContentResult<nlohmann::json> Parse(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return Problem(path, "", "missing", ContentError::Kind::MissingFile);
    // The last argument turns exceptions off: bad text yields a discarded value, which the next
    // line turns into an error.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return Problem(path, "", "not valid JSON", ContentError::Kind::InvalidJson);
    return json;
}

}  // namespace

ContentResult<std::vector<TutorialScripts::Entry>> TutorialScripts::ReadIndex(std::string_view path) {
    auto parsed = Parse(path);
    if (!parsed) return parsed.Error();
    const nlohmann::json& json = parsed.Value();
    if (!json.is_object()) return Problem(path, "", "expected an object with m_keys and m_values");
    auto keys = json.find("m_keys");
    auto values = json.find("m_values");
    if (keys == json.end() || !keys->is_array())
        return Problem(path, "/m_keys", "expected a list of numbers");
    if (values == json.end() || !values->is_array())
        return Problem(path, "/m_values", "expected a list of script paths");
    // The lists are parallel, values[i] belonging to keys[i], and the loop below indexes both with
    // one i. Three keys and two values give "has 2 entries for 3 keys".
    if (keys->size() != values->size())
        return Problem(path, "/m_values",
                       "has " + std::to_string(values->size()) + " entries for " +
                           std::to_string(keys->size()) + " keys");
    std::vector<Entry> entries;
    for (size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& key = (*keys)[i];
        const nlohmann::json& value = (*values)[i];
        if (!key.is_number_integer())
            return Problem(path, "/m_keys/" + std::to_string(i), "expected a whole number");
        // The type test must come first, since get<std::string>() throws on a value that is not a
        // string.
        if (!value.is_string() || value.get<std::string>().empty())
            return Problem(path, "/m_values/" + std::to_string(i), "expected a script path");
        // Compares with the entries already taken, so the path names the later key: keys 1, 2, 1
        // fail at "/m_keys/2" with "key 1 twice".
        for (const Entry& e : entries)
            if (e.nKey == key.get<int>())
                return Problem(path, "/m_keys/" + std::to_string(i),
                               "key " + std::to_string(e.nKey) + " twice");
        entries.push_back({key.get<int>(), value.get<std::string>()});
    }
    return entries;
}

// Checks only the outer shape: a list whose steps are objects with a string "type". Whether that
// type is a known one is not tested, and an empty list passes. The whole document is returned,
// other fields included.
ContentResult<nlohmann::json> TutorialScripts::ReadScript(std::string_view path) {
    auto parsed = Parse(path);
    if (!parsed) return parsed.Error();
    const nlohmann::json& json = parsed.Value();
    if (!json.is_array()) return Problem(path, "", "expected a list of steps");
    for (size_t i = 0; i < json.size(); ++i) {
        const std::string at = "/" + std::to_string(i);
        // Has to precede the look-up of "type", so that a step of the wrong kind is reported as
        // such and not as lacking a type.
        if (!json[i].is_object()) return Problem(path, at, "expected a step object");
        auto type = json[i].find("type");
        if (type == json[i].end() || !type->is_string())
            return Problem(path, at + "/type", "expected a step type");
    }
    return parsed;
}

// The value is never false: success is true and a failure comes back as the error of the first bad
// index or script. The game scene's index and all its scripts are read before the map scene's.
ContentResult<bool> TutorialScripts::CheckAll() {
    for (const char* index : {kGameSceneIndex, kMapSceneIndex}) {
        auto entries = ReadIndex(index);
        if (!entries) return entries.Error();
        for (const Entry& entry : entries.Value()) {
            auto script = ReadScript(entry.sScript);
            if (!script) return script.Error();
        }
    }
    return true;
}
