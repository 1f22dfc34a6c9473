/*
 * Checks a reward string strictly, then reads its numbers with the lenient reader. Parse goes over
 * the text twice: the first pass tests each reward in turn and returns at the first fault, the
 * second hands the whole text to StringExtend::ToInt. The helpers above it only word the errors
 * and test single numbers, so no reward is built until the entire text has passed.
 */
#include "config/RewardString.h"

#include <charconv>
#include <string>
#include <system_error>

#include "foundation/StringExtend.h"

namespace {

ContentError Bad(std::string reason) {
    ContentError error;
    error.sReason = std::move(reason);
    return error;
}

std::string Quoted(std::string_view text) {
    std::string out(1, '"');
    out += text;
    out += '"';
    return out;
}

// Digits only: no sign, no spaces, which the lenient reader would accept or misread. Empty
// when `piece` reads as a number, else what is wrong with it.
std::string ReadNumber(std::string_view what, std::string_view piece, int& value) {
    bool digits = !piece.empty();
    for (char c : piece) digits &= c >= '0' && c <= '9';
    if (!digits) return "the " + std::string(what) + " " + Quoted(piece) + " is not a decimal number";
    // With only digits left, a failure here means overflow: for a 32-bit int "2147483647" passes
    // and "2147483648" is out of range.
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size())
        return "the " + std::string(what) + " " + Quoted(piece) + " is out of range";
    return {};
}

}  // namespace

ContentResult<std::vector<RewardItem>> RewardString::Parse(std::string_view text) {
    if (text.empty()) return Bad("empty reward string");
    std::size_t rowCount = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(',', start);
        // In "0|100,1|2" the comma is at 5, so the rows are "0|100" and, from 6, "1|2". After a
        // trailing comma `start` equals the text's size, which substr allows; the empty row is
        // then reported as an empty reward.
        std::string_view row = text.substr(start, end == std::string_view::npos ? end : end - start);
        ++rowCount;
        const std::string where = "reward " + std::to_string(rowCount) + " of " + Quoted(text);
        if (row.empty()) return Bad(where + " is empty");
        std::size_t bar = row.find('|');
        if (bar == std::string_view::npos)
            return Bad(where + " (" + Quoted(row) + ") is not \"good|amount\": no \"|\"");
        // Without this test "1|2|3" would be blamed on the amount "2|3" instead of on the extra
        // number.
        if (row.find('|', bar + 1) != std::string_view::npos)
            return Bad(where + " (" + Quoted(row) + ") is not \"good|amount\": more than two numbers");
        int good = 0;
        int amount = 0;
        std::string_view goodText = row.substr(0, bar);
        std::string_view amountText = row.substr(bar + 1);
        if (auto problem = ReadNumber("good", goodText, good); !problem.empty())
            return Bad(where + ": " + problem);
        if (auto problem = ReadNumber("amount", amountText, amount); !problem.empty())
            return Bad(where + ": " + problem);
        // An empty name doubles as the range test, so kGoodNames must not hold an empty entry.
        if (GoodName(good).empty())
            return Bad(where + ": " + std::to_string(good) +
                       " is not a good (0 Money, 1 WordHint, 2 BallHint, 3 Theme)");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    // The text is well formed: take the numbers exactly as the game's reader does.
    std::vector<RewardItem> rewards;
    // Indexing row[0] and row[1] relies on the first pass, which let through only rows of exactly
    // two numbers.
    for (const auto& row : StringExtend::ToInt(text, 2, ',', '|')) rewards.push_back({row[0], row[1]});
    return rewards;
}

std::string_view RewardString::GoodName(int nPropID) {
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (nPropID < 0 || nPropID >= static_cast<int>(kGoodNames.size())) return {};
    return kGoodNames[static_cast<std::size_t>(nPropID)];
}
