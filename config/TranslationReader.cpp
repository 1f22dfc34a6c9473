/*
 * Builds the translation table from JSON parser events. Decode runs the parser over a local reader
 * and returns either its table or its first error. depth_ decides which events are allowed; word_,
 * heading_ and index_ name the current place for error paths, while entry_ and texts_ point at
 * where the next values go. A handler that returns false stops the parser, and Fail records the
 * reason before doing so.
 */
#include "config/TranslationReader.h"

#include "config/JsonPath.h"

TranslationReader::TranslationReader(std::string sFile) : sFile_(std::move(sFile)) {}

ContentResult<EnglishTranslation> TranslationReader::Decode(std::string sFile, std::string_view text,
                                                            const std::atomic<bool>* stop) {
    TranslationReader reader(std::move(sFile));
    reader.stop_ = stop;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &reader);
    } catch (const std::exception& e) {
        // The event reader reports syntax errors through parse_error; anything thrown past it is
        // still a bad file, never a crash.
        reader.Fail({}, std::string("invalid JSON: ") + e.what(), ContentError::Kind::InvalidJson);
    }
    // The recorded error comes first because it carries the path and reason; the plain message
    // below serves a refusal that recorded none.
    if (reader.error_) return *reader.error_;
    if (!ok) return ContentError{ContentError::Kind::InvalidJson, reader.sFile_, {}, "invalid JSON"};
    // The move is explicit because a member of a local object would otherwise be copied.
    return std::move(reader.table_);
}

bool TranslationReader::Fail(std::string path, std::string reason, ContentError::Kind kind) {
    // Only the first error is kept. The constant false lets a handler end the parse with `return
    // Fail(...)`.
    if (!error_) error_ = ContentError{kind, sFile_, std::move(path), std::move(reason)};
    return false;
}

// At depth 3 with word "CAT", heading "noun" and index 2 this gives "/CAT/noun/2"; at depth 0 it
// is empty.
std::string TranslationReader::PathHere() const {
    std::string path;
    if (depth_ >= 1) path += "/" + JsonPath::Escape(word_);
    if (depth_ >= 2) path += "/" + JsonPath::Escape(heading_);
    if (depth_ >= 3) path += "/" + std::to_string(index_);
    return path;
}

bool TranslationReader::Unexpected(std::string_view got) {
    // Indexed by depth_, so the entries must stay in the order of depths 0 to 3.
    static constexpr std::string_view kExpected[] = {"an object of words", "an object of headings",
                                                     "an array of definitions", "a string"};
    return Fail(PathHere(), "expected " + std::string(kExpected[depth_]) + ", got " + std::string(got));
}

bool TranslationReader::null() {
    return Unexpected("null");
}
bool TranslationReader::boolean(bool) {
    return Unexpected("a boolean");
}
bool TranslationReader::number_integer(number_integer_t) {
    return Unexpected("an integer");
}
bool TranslationReader::number_unsigned(number_unsigned_t) {
    return Unexpected("an integer");
}
bool TranslationReader::number_float(number_float_t, const string_t&) {
    return Unexpected("a number");
}
bool TranslationReader::binary(binary_t&) {
    return Unexpected("binary data");
}

bool TranslationReader::string(string_t& value) {
    if (depth_ != 3) return Unexpected("a string");
    texts_->push_back(std::move(value));
    // Counts the definitions taken so far, so a bad one is reported at its own position.
    ++index_;
    return true;
}

bool TranslationReader::start_object(std::size_t) {
    if (depth_ == 0) {
        depth_ = 1;
        return true;
    }
    if (depth_ != 1) return Unexpected("an object");
    // try_emplace leaves an existing word untouched and says so through `added`, so a repeat is an
    // error, not a merge.
    auto [it, added] = table_.dictWords.try_emplace(word_);
    if (!added) return Fail("/" + JsonPath::Escape(word_), "the word \"" + word_ + "\" is given twice");
    entry_ = &it->second;
    depth_ = 2;
    return true;
}

bool TranslationReader::key(string_t& value) {
    if (depth_ == 1) {
        // Polled once per word, not per heading. Relaxed order is enough because the flag is only
        // a request to stop and no other data is read on the strength of it.
        if (stop_ && stop_->load(std::memory_order_relaxed)) return Fail({}, "decoding stopped");
        word_ = std::move(value);
    } else {
        heading_ = std::move(value);
    }
    return true;
}

// Objects open only at depths 0 and 1, so one step down returns from a word to the word map, or
// from there to the document.
bool TranslationReader::end_object() {
    --depth_;
    return true;
}

bool TranslationReader::start_array(std::size_t) {
    if (depth_ != 2) return Unexpected("an array");
    // Tested before Set, so a repeated heading never reaches the list already stored.
    if (entry_->Contains(heading_))
        return Fail(PathHere(), "the heading \"" + heading_ + "\" is given twice");
    texts_ = &entry_->Set(heading_, {});
    index_ = 0;
    depth_ = 3;
    return true;
}

bool TranslationReader::end_array() {
    // A list opens only at depth 2, so closing one leads back there.
    depth_ = 2;
    return true;
}

bool TranslationReader::parse_error(std::size_t, const std::string&,
                                    const nlohmann::detail::exception& error) {
    // The library's message leads with its own error code: "[json.exception.parse_error.101] ...".
    std::string_view message = error.what();
    // Cuts through the first "] ", so "[json.exception.parse_error.101] parse error" becomes
    // "parse error"; a message of another form stays whole.
    if (auto close = message.find("] "); message.starts_with("[json.exception.") && close != message.npos)
        message.remove_prefix(close + 2);
    return Fail({}, "invalid JSON: " + std::string(message), ContentError::Kind::InvalidJson);
}
