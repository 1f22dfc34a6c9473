#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ContentError.h"
#include "config/ContentResult.h"
#include "config/EnglishTranslation.h"

// Decodes the translation file straight from its text, event by event: the file holds
// thousands of words, and building a document first would cost a second copy of all of them.
// Reading events also keeps each word's headings in the file's order.
//
// Shape: {"WORD": {"heading": ["definition", ...], ...}, ...}.
class TranslationReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TranslationReader(std::string sFile);

    // The table, or the first error (invalid JSON, a value of the wrong type, a word or a
    // heading given twice). When `stop` becomes true the decoding ends at the next word with an
    // error: a decode on a worker thread whose result is no longer wanted ends early.
    static ContentResult<EnglishTranslation> Decode(std::string sFile, std::string_view text,
                                                    const std::atomic<bool>* stop = nullptr);

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& value) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override;

private:
    // Depth: 0 the document, 1 inside the word map, 2 inside a word, 3 inside a heading's list.
    bool Unexpected(std::string_view got);
    bool Fail(std::string path, std::string reason, ContentError::Kind kind = ContentError::Kind::BadContent);
    std::string PathHere() const;

    std::string sFile_;
    const std::atomic<bool>* stop_ = nullptr;
    EnglishTranslation table_;
    std::optional<ContentError> error_;
    int depth_ = 0;
    std::string word_;
    std::string heading_;
    std::size_t index_ = 0;
    EnglishTranslation::Entry* entry_ = nullptr;
    std::vector<std::string>* texts_ = nullptr;
};
