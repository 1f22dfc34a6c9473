#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "config/JsonReader.h"

// Reads the members of one JSON object into a record's fields:
//
//   JsonFields fields(reader, j, at);
//   fields.Field("cr", letter.cr, Presence::Required).Field("size", letter.size, Presence::Required);
//   return fields.Done();
//
// Done() notes the members no field asked for, when the reader takes notes.
class JsonFields {
public:
    using Json = JsonReader::Json;
    using Presence = JsonReader::Presence;

    JsonFields(JsonReader& reader, const Json& j, const JsonPath& at)
        : reader_(reader), j_(j), at_(at), ok_(reader.ExpectObject(j, at)) {}

    template <class T>
    JsonFields& Field(std::string_view name, T& out, Presence presence) {
        return Field(name, out, presence, [this](const Json& v, const JsonPath& p, T& value) {
            return reader_.Read(v, p, value);
        });
    }

    // readValue(const Json&, const JsonPath&, T&) -> bool
    template <class T, class F>
    JsonFields& Field(std::string_view name, T& out, Presence presence, F&& readValue) {
        if (!ok_ || reader_.Failed()) return *this;
        if (count_ < known_.size()) known_[count_++] = name;
        auto it = j_.find(name);
        if (it == j_.end()) {
            if (presence == Presence::Required)
                reader_.Fail(at_, "missing required member \"" + std::string(name) + "\"");
            else if (presence == Presence::Expected)
                reader_.Note(at_, "missing member \"" + std::string(name) + "\" (read as its default)");
            return *this;
        }
        readValue(*it, at_.Key(it.key()), out);
        return *this;
    }

    bool Done();

private:
    JsonReader& reader_;
    const Json& j_;
    const JsonPath& at_;
    bool ok_;
    // The records have at most a couple of dozen fields: a fixed list keeps reading free of
    // allocations.
    std::array<std::string_view, 24> known_{};
    std::size_t count_ = 0;
};
