#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ContentError.h"
#include "config/ContentMap.h"
#include "config/JsonPath.h"
#include "engine/time/DateTime.h"

class JsonReader;

// How a record type is read; each record's decoder specialises it (see ContentReader.h):
//   template <> struct JsonDecoder<LetterData> {
//       static bool Read(JsonReader&, const JsonReader::Json&, const JsonPath&, LetterData&);
//   };
template <class T>
struct JsonDecoder;

// Strict reading of a parsed content file into records. The first error (wrong type, missing
// required member, value out of range) is kept with its JSON path; every later read returns
// false at once, so decoders simply stop. Nothing throws.
//
// With a notes list, the reader also writes down what the game tolerates but content should not
// have: members the records do not know (usually a misspelt name) and missing members that a
// record expects (both would silently read as a default).
class JsonReader {
public:
    // Small objects whose member order matters (a level's balls, a product's goods).
    using Json = nlohmann::ordered_json;

    enum class Presence {
        Required,  // missing is an error
        Expected,  // missing reads as the default, and is noted
        Optional,  // missing reads as the default
    };

    explicit JsonReader(std::string sFile, std::vector<ContentError>* notes = nullptr);

    const std::string& File() const { return sFile_; }
    bool Failed() const { return error_.has_value(); }
    // Only when Failed().
    const ContentError& Error() const { return *error_; }
    bool TakingNotes() const { return notes_ != nullptr; }

    // Keeps the first error only; always returns false.
    bool Fail(const JsonPath& at, std::string reason);
    void Note(const JsonPath& at, std::string reason);

    bool ExpectObject(const Json& j, const JsonPath& at);
    bool ExpectArray(const Json& j, const JsonPath& at);

    bool Read(const Json& j, const JsonPath& at, int& out);
    bool Read(const Json& j, const JsonPath& at, double& out);
    bool Read(const Json& j, const JsonPath& at, bool& out);
    bool Read(const Json& j, const JsonPath& at, std::string& out);
    // Null reads as none.
    bool Read(const Json& j, const JsonPath& at, std::optional<std::string>& out);
    // "YYYY-MM-DD HH:MM:SS", the same with "T" between date and time, or "YYYY-MM-DD"; null
    // reads as none.
    bool Read(const Json& j, const JsonPath& at, std::optional<engine::DateTime>& out);

    template <class T>
    requires requires { &JsonDecoder<T>::Read; }
    bool Read(const Json& j, const JsonPath& at, T& out) {
        if (Failed()) return false;
        return JsonDecoder<T>::Read(*this, j, at, out);
    }
    template <class T>
    bool Read(const Json& j, const JsonPath& at, std::vector<T>& out) {
        return ReadList(j, at, out, [this](const Json& e, const JsonPath& p, T& v) { return Read(e, p, v); });
    }
    template <class T>
    bool Read(const Json& j, const JsonPath& at, ContentMap<T>& out) {
        return ReadMap(j, at, out, [this](const Json& e, const JsonPath& p, T& v) { return Read(e, p, v); });
    }

    // readElement(const Json&, const JsonPath&, T&) -> bool
    template <class T, class F>
    bool ReadList(const Json& j, const JsonPath& at, std::vector<T>& out, F&& readElement) {
        if (!ExpectArray(j, at)) return false;
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T& value = out.emplace_back();
            if (!readElement(j[i], at.Index(i), value)) return false;
        }
        return true;
    }
    template <class T, class F>
    bool ReadMap(const Json& j, const JsonPath& at, ContentMap<T>& out, F&& readValue) {
        if (!ExpectObject(j, at)) return false;
        out.clear();
        out.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
            T value{};
            if (!readValue(it.value(), at.Key(it.key()), value)) return false;
            out.Set(it.key(), std::move(value));
        }
        return true;
    }

    // "a string", "an integer", ... for messages.
    static std::string Describe(const Json& j);

private:
    std::string sFile_;
    std::vector<ContentError>* notes_;
    std::optional<ContentError> error_;
};
