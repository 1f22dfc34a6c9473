/*
 * Turns separated text into integers. Both ToInt overloads cut the text with ForEachPiece and hand
 * the pieces to ParseInt, which answers 0 for a bad one so that positions hold; the table form
 * nests one split inside another.
 */
#include "foundation/StringExtend.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace {

// Calls `f` for each piece, empty ones included, so n separators give n + 1 pieces: "1,,2" gives
// "1", "" and "2", and "1," gives "1" and "".
template <class F>
void ForEachPiece(std::string_view text, char separator, F&& f) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

// `text` is the whole list and serves only the warning. Blanks around the number are dropped, as
// is a trailing carriage return, so " 7\r" reads as 7.
int StringExtend::ParseInt(std::string_view piece, std::string_view text) {
    std::string_view digits = piece;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t' || digits.back() == '\r'))
        digits.remove_suffix(1);
    // from_chars takes no leading plus. It is removed only before a digit, so "+5" reads as 5
    // while "+-5" stays invalid.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] >= '0' && digits[1] <= '9')
        digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must also reach the end of the piece; otherwise "12a" would pass as 12.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        engine::Log::Warning("StringExtend::ToInt: '" + std::string(piece) + "' in '" + std::string(text) +
                             "' is not an integer, read as 0");
        return 0;
    }
    return value;
}

std::vector<int> StringExtend::ToInt(std::string_view text, char separator) {
    std::vector<int> numbers;
    // Without this return the split would yield one empty piece, and so a 0 with a warning.
    if (text.empty()) return numbers;
    ForEachPiece(text, separator, [&](std::string_view piece) { numbers.push_back(ParseInt(piece, text)); });
    return numbers;
}

// With `one` ',', `two` '|' and `col` 2, "1|100,2" gives {1, 100} and {2, 0}. A negative `col`
// counts as 0 and gives empty rows.
std::vector<std::vector<int>> StringExtend::ToInt(std::string_view text, int col, char one, char two) {
    std::vector<std::vector<int>> table;
    if (text.empty()) return table;
    const std::size_t columns = static_cast<std::size_t>(std::max(0, col));
    ForEachPiece(text, one, [&](std::string_view row) {
        // The row starts as zeros, so missing columns need no filling and log nothing. The
        // reference stays valid because `table` does not grow until the row is done.
        std::vector<int>& numbers = table.emplace_back(columns, 0);
        std::size_t column = 0;
        ForEachPiece(row, two, [&](std::string_view piece) {
            // Pieces past the last column are skipped unparsed, so they cannot cause a warning.
            if (column < columns) numbers[column] = ParseInt(piece, text);
            ++column;
        });
    });
    return table;
}
