/*
 * Lays out JSON by hand around compact dumps, so that line breaks fall between records or members
 * and not inside them. Names go through Json as well, which quotes and escapes them. Each result
 * ends with a newline.
 */
#include "tools/contentgen/JsonText.h"

namespace contentgen {

std::string JsonText::Pretty(const Json& value) {
    return value.dump(2) + "\n";
}

std::string JsonText::RecordsPerLine(const std::vector<Json>& records) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        out += "  " + records[i].dump();
        // JSON allows no trailing comma, so the last record gets only the line break. An empty
        // list gives "[\n]\n".
        out += i + 1 < records.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

std::string JsonText::MembersPerLine(const std::vector<std::pair<std::string, Json>>& members) {
    std::string out = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += "  " + Json(members[i].first).dump() + ": " + members[i].second.dump();
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

std::string JsonText::Sections(const std::vector<std::pair<std::string, Json>>& head,
                               const std::vector<std::pair<std::string, std::vector<Json>>>& lists) {
    std::string out = "{\n";
    const std::size_t total = head.size() + lists.size();
    std::size_t written = 0;
    // Counts across both parts and must run once for each member: with two in `head` and one in
    // `lists` it returns a comma twice, then a bare line break.
    auto separator = [&] { return ++written < total ? ",\n" : "\n"; };
    for (const auto& [name, value] : head)
        out += "  " + Json(name).dump() + ": " + value.dump() + separator();
    for (const auto& [name, records] : lists) {
        out += "  " + Json(name).dump() + ": [";
        for (std::size_t i = 0; i < records.size(); ++i)
            out += (i == 0 ? "\n    " : ",\n    ") + records[i].dump();
        out += records.empty() ? "]" : "\n  ]";
        out += separator();
    }
    return out + "}\n";
}

}  // namespace contentgen
