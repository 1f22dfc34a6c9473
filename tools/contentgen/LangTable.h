#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contentgen {

// One text of the language table in each shipped language.
struct LangEntry {
    int id;
    std::string_view english;
    std::string_view french;
    std::string_view spanish;
};

// The language table "Json/cf_lang": the interface texts by id, in English (the default and
// fallback), French and Spanish. The ids are what the screen templates' language tags name:
//   1xx buttons and captions, 2xx message boxes, 3xx feature dialogs, 4xx tutorial hints.
// A text may hold "{0}" for the value the screen fills in and "\n" for a line break.
class LangTable {
public:
    static const std::vector<LangEntry>& Entries();
    static std::string File();
};

}  // namespace contentgen
