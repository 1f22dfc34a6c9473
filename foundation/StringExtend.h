#pragma once

#include <string_view>
#include <vector>

// Number lists written as text in the content files ("1|100,2|50").
//
// A piece that is not a decimal integer (empty, letters, out of range) reads as 0 and logs a
// warning, so the numbers after it keep their positions (a reward "id|count" stays aligned).
// An empty text gives no numbers at all.
class StringExtend {
public:
    // Splits on `separator` and parses every piece.
    static std::vector<int> ToInt(std::string_view text, char separator);
    // Rows split on `one`, each row on `two`; every row gets exactly `col` numbers, its first
    // `col` ones, missing ones being 0.
    static std::vector<std::vector<int>> ToInt(std::string_view text, int col, char one, char two);

    static int ParseInt(std::string_view piece, std::string_view text);
};
