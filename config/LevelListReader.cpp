/*
 * Turns level JSON into LevelData through a state machine driven by the parser's callbacks. `at_`
 * holds the place in the document: a callback checks that its event may come there, stores what it
 * brings and moves `at_` on, while a false return stops the parse. key() records the member in
 * `member_`, which the value callbacks test before they store. New data goes into the last level
 * of `levels_`, with `texts_` and `letters_` pointing at the list being filled.
 */
#include "config/LevelListReader.h"

#include <limits>
#include <span>
#include <utility>

std::optional<std::vector<LevelData>> LevelListReader::Read(std::string_view text) {
    LevelListReader reader;
    bool ok = false;
    // An exception during the parse counts as a refusal, so the caller gets the same empty answer
    // as for broken text.
    try {
        ok = nlohmann::json::sax_parse(text, &reader);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok || reader.at_ != At::Done) return std::nullopt;
    return std::move(reader.levels_);
}

// Both integer callbacks end here, so the range check and the choice of target field exist once.
bool LevelListReader::Int(long long value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    const int number = static_cast<int>(value);
    // kSize and kWords share the value 2, so the state has to be tested along with the member.
    if (at_ == At::LetterValue && member_ == kSize) {
        letters_->back().size = number;
        at_ = At::Letter;
        return true;
    }
    if (at_ != At::LevelValue) return false;
    LevelData& level = levels_.back();
    switch (member_) {
        case kLetterTips:
            level.nLetterTipsUseCount = number;
            break;
        case kBallTips:
            level.nBollTipsUseCount = number;
            break;
        case kBonusFound:
            level.nFindBonusWordCount = number;
            break;
        default:
            return false;
    }
    at_ = At::Level;
    return true;
}

bool LevelListReader::number_integer(number_integer_t value) {
    return Int(value);
}

bool LevelListReader::number_unsigned(number_unsigned_t value) {
    // Compared while still unsigned: 2^64 - 1 would become -1 in the cast below and then pass the
    // range check in Int.
    if (value > static_cast<number_unsigned_t>(std::numeric_limits<int>::max())) return false;
    return Int(static_cast<long long>(value));
}

bool LevelListReader::null() {
    return false;
}
bool LevelListReader::boolean(bool) {
    return false;
}
// A number written with a fraction arrives here even when it is whole, so a size of 80.0 is
// refused where 80 is taken.
bool LevelListReader::number_float(number_float_t, const string_t&) {
    return false;
}
bool LevelListReader::binary(binary_t&) {
    return false;
}

bool LevelListReader::string(string_t& value) {
    switch (at_) {
        case At::Texts:
            texts_->push_back(std::move(value));
            return true;
        case At::LevelValue:
            if (member_ != kTitle) return false;
            levels_.back().title = std::move(value);
            at_ = At::Level;
            return true;
        case At::LetterValue:
            if (member_ != kCr) return false;
            letters_->back().cr = std::move(value);
            at_ = At::Letter;
            return true;
        default:
            return false;
    }
}

bool LevelListReader::start_object(std::size_t) {
    switch (at_) {
        case At::Levels:
            // Growing `levels_` may move the levels and leave `texts_` and `letters_` stale. Both
            // are set again by the new level's keys and arrays before anything is stored through
            // them.
            levels_.emplace_back();
            levelSeen_ = 0;
            at_ = At::Level;
            return true;
        case At::LevelValue:
            if (member_ != kDetails) return false;
            at_ = At::Details;
            return true;
        case At::Letters:
            letters_->emplace_back();
            letterSeen_ = 0;
            at_ = At::Letter;
            return true;
        default:
            return false;
    }
}

bool LevelListReader::key(string_t& value) {
    static constexpr std::pair<std::string_view, Member> kLevelMembers[] = {
        {"title", kTitle},
        {"words", kWords},
        {"details", kDetails},
        {"storages", kStorages},
        {"nLetterTipsUseCount", kLetterTips},
        {"nBollTipsUseCount", kBallTips},
        {"nFindBonusWordCount", kBonusFound},
    };
    static constexpr std::pair<std::string_view, Member> kLetterMembers[] = {{"cr", kCr}, {"size", kSize}};
    if (at_ == At::Details) {
        ContentMap<std::vector<LetterData>>& details = levels_.back().details;
        if (details.Contains(value)) return false;
        // The pointer holds while this word's balls are read, because no other word can be added
        // until its array has closed.
        letters_ = &details.Set(value, {});
        at_ = At::WordBalls;
        return true;
    }
    // The ball bits reuse 1 and 2 from the level bits, so the state picks both the name table and
    // the mask of seen members.
    const bool level = at_ == At::Level;
    if (!level && at_ != At::Letter) return false;
    member_ = 0;
    for (const auto& [name, member] :
         level ? std::span<const std::pair<std::string_view, Member>>(kLevelMembers)
               : std::span<const std::pair<std::string_view, Member>>(kLetterMembers))
        if (value == name) member_ = member;
    // Unknown, or given twice: the strict reader decides.
    unsigned& seen = level ? levelSeen_ : letterSeen_;
    // A second "title" finds bit 1 already set in `seen` and is refused; 0 means that no name in
    // the table matched.
    if (member_ == 0 || (seen & member_)) return false;
    seen |= member_;
    at_ = level ? At::LevelValue : At::LetterValue;
    return true;
}

// Missing members show when an object closes. A level with just a title and words has seen 1 | 2 =
// 3, and 3 & 6 gives 2 instead of 6, so it is refused.
bool LevelListReader::end_object() {
    switch (at_) {
        case At::Level:
            // "words" and "details" are required.
            if ((levelSeen_ & (kWords | kDetails)) != (kWords | kDetails)) return false;
            at_ = At::Levels;
            return true;
        case At::Details:
            at_ = At::Level;
            return true;
        case At::Letter:
            // Both members of a ball are required.
            if (letterSeen_ != (kCr | kSize)) return false;
            at_ = At::Letters;
            return true;
        default:
            return false;
    }
}

bool LevelListReader::start_array(std::size_t) {
    switch (at_) {
        case At::Start:
            at_ = At::Levels;
            return true;
        case At::LevelValue:
            if (member_ == kWords)
                texts_ = &levels_.back().words;
            else if (member_ == kStorages)
                texts_ = &levels_.back().storages;
            else
                return false;
            at_ = At::Texts;
            return true;
        case At::WordBalls:
            at_ = At::Letters;
            return true;
        default:
            return false;
    }
}

// Empty lists are accepted: a document of [] goes from Start through Levels to Done and yields a
// list of no levels, which differs from no answer.
bool LevelListReader::end_array() {
    switch (at_) {
        case At::Levels:
            at_ = At::Done;
            return true;
        case At::Texts:
            at_ = At::Level;
            return true;
        case At::Letters:
            at_ = At::Details;
            return true;
        default:
            return false;
    }
}

// Returning false makes sax_parse report failure, which Read turns into no answer.
bool LevelListReader::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
}
