#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/LevelData.h"

// Start-up's quick reading of a level file: straight from its text into the levels, event by
// event, with no document in between (building and freeing one was most of the cost of reading
// the level files). It takes only a file the strict reader, taking no notes, reads the same way
// without an error: any surprise (a member it does not know, a member twice, a value of
// another type, a required member missing, a number out of range, broken JSON) answers nothing,
// and the caller reads the file again with ContentReader's strict reader, which names the fault.
//
// Shape: [{"title": "", "words": [""], "details": {"WORD": [{"cr": "", "size": 0}]},
//          "storages": [""], "nLetterTipsUseCount": 0, ...}, ...].
class LevelListReader : public nlohmann::json_sax<nlohmann::json> {
public:
    // The levels, or nothing when the text needs the strict reader.
    static std::optional<std::vector<LevelData>> Read(std::string_view text);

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
    // Where the reader is: what the next event must be.
    enum class At {
        Start,        // the document: an array of levels
        Levels,       // in it: a level object, or its end
        Level,        // in a level: a member name, or its end
        LevelValue,   // a level member's value
        Texts,        // in "words" or "storages": a string, or the end
        Details,      // in "details": a word, or the end
        WordBalls,    // a word's value: the list of its balls
        Letters,      // in a word's list: a ball object, or the end
        Letter,       // in a ball: a member name, or its end
        LetterValue,  // a ball member's value
        Done,
    };
    // The members of a level and of a ball, as bits of the ones seen so far.
    enum Member : unsigned {
        kTitle = 1,
        kWords = 2,
        kDetails = 4,
        kStorages = 8,
        kLetterTips = 16,
        kBallTips = 32,
        kBonusFound = 64,
        kCr = 1,
        kSize = 2,
    };
    bool Int(long long value);

    std::vector<LevelData> levels_;
    At at_ = At::Start;
    unsigned levelSeen_ = 0;
    unsigned letterSeen_ = 0;
    unsigned member_ = 0;
    std::vector<std::string>* texts_ = nullptr;
    std::vector<LetterData>* letters_ = nullptr;
};
