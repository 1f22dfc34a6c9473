#pragma once

#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"

// What the calendar draws from: the number of levels in each difficulty's pool, and the
// length of a cycle in days.
struct ChallengeSchedule {
    std::array<int, 3> poolSizes{};
    int maxDays = 30;
};

// The saved daily-challenge calendar ("ChallengePrefs"): the three levels of each day, how
// far each day has been played, the current day, the moment of the next refresh and the
// milestone rewards claimed. Every change is saved at once.
struct ChallengeData {
    // A day's status once its three challenges are won.
    static constexpr int kDayComplete = 3;

    // Per day reached in this cycle: its level in pool 0, 1 and 2.
    std::vector<std::vector<int>> level;
    // Per day reached: the challenges won, 0 to 3; the next one has that difficulty.
    std::vector<int> status;
    // The current day, 1-based; 0 before the first refresh.
    int day = 0;
    // The local midnight from which the next refresh may happen; empty before the first.
    std::string time;
    // Milestone rewards claimed (the final chest counts as one more); carried across cycles.
    int reward = 0;

    // What to play on day `d` (0-based): the difficulty and the level of its pool.
    struct Pick {
        int difficulty = 0;
        int level = 0;
    };

    // Moves the calendar on by one day when its refresh moment has come: a day more, a new
    // cycle after the last day, the new day's levels drawn; saved. At most one day per call,
    // however long ago the last one was: the calendar counts the days the game was opened.
    // Returns whether the calendar moved.
    bool CheckRefresh(const engine::DateTime& now, const ChallengeSchedule& schedule);
    // Appends a day: nothing won, one random level of each pool.
    void AddNewData(const ChallengeSchedule& schedule);
    // A new cycle: day 1 with no days stored; the refresh moment and the claimed rewards stay.
    void Recover();
    // The current day's 0-based index; 0 when there is none.
    int TheSameDay(int maxDays) const;
    void Save() const;

    // The next challenge of day `d`, or none when the day is complete or not reached.
    std::optional<Pick> Next(int d) const;
    // Records a won challenge of day `d` and saves it; the day's next challenge, if any.
    std::optional<Pick> RecordWin(int d);
    // Days whose three challenges are won.
    int CompletedDays() const;

    // Brings a record that is not what the game writes (lists of other lengths than `day`,
    // levels outside their pools, statuses or days out of range) back to a playable calendar,
    // keeping what can be kept; each repair is logged as a warning naming "ChallengePrefs".
    // Returns whether anything changed (the caller saves).
    bool Repair(const ChallengeSchedule& schedule);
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
