#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentgen {

// The text layout of every generated file, fixed so that one seed gives the same bytes: small
// objects indented by two spaces; long arrays with one compact record a line, which keeps the
// diffs of regenerated content readable. Members keep their insertion order.
class JsonText {
public:
    using Json = nlohmann::ordered_json;

    static std::string Pretty(const Json& value);
    static std::string RecordsPerLine(const std::vector<Json>& records);
    // An object with one member a line, from (name, compact value) pairs already in order.
    static std::string MembersPerLine(const std::vector<std::pair<std::string, Json>>& members);
    // An object whose `head` members take one compact line each, followed by its `lists`, each
    // an array with one compact record a line.
    static std::string Sections(const std::vector<std::pair<std::string, Json>>& head,
                                const std::vector<std::pair<std::string, std::vector<Json>>>& lists);
};

}  // namespace contentgen
