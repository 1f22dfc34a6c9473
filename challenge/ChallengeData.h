#pragma once

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The saved daily-challenge calendar ("ChallengePrefs"): the three levels of each day, how
// far each day has been played, the current day, the time of the last refresh and the
// milestone rewards claimed.
struct ChallengeData {
    std::vector<std::vector<int>> level;
    std::vector<int> status;
    int day = 0;
    std::string time;
    int reward = 0;
};

namespace challenge_json {

// A saved number must be a whole number that fits: converting anything else to int is
// undefined, and a saved value that is not what the game wrote is malformed.
inline int Int(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (j.is_number_unsigned()
                ? j.get<unsigned long long>() <= std::numeric_limits<int>::max()
                : v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    throw std::invalid_argument("not a whole number in range: " + j.dump());
}

inline std::vector<int> Ints(const nlohmann::json& j) {
    if (!j.is_array()) throw std::invalid_argument("not a list of whole numbers");
    std::vector<int> out;
    out.reserve(j.size());
    for (const auto& e : j) out.push_back(Int(e));
    return out;
}

}  // namespace challenge_json

inline void to_json(nlohmann::json& j, const ChallengeData& d) {
    j = nlohmann::json{
        {"level", d.level}, {"status", d.status}, {"day", d.day}, {"time", d.time}, {"reward", d.reward}};
}

// Members missing from the saved text keep their defaults, so "{}" reads as a fresh calendar.
inline void from_json(const nlohmann::json& j, ChallengeData& d) {
    using namespace challenge_json;
    if (!j.is_object()) throw std::invalid_argument("not an object");
    ChallengeData read;
    if (auto it = j.find("level"); it != j.end()) {
        if (!it->is_array()) throw std::invalid_argument("\"level\" is not a list");
        for (const auto& day : *it) read.level.push_back(Ints(day));
    }
    if (auto it = j.find("status"); it != j.end()) read.status = Ints(*it);
    if (auto it = j.find("day"); it != j.end()) read.day = Int(*it);
    if (auto it = j.find("time"); it != j.end()) read.time = it->get<std::string>();
    if (auto it = j.find("reward"); it != j.end()) read.reward = Int(*it);
    d = std::move(read);
}
