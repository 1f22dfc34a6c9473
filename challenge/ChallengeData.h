#pragma once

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

// Members missing from the saved text keep their defaults, so "{}" reads as a fresh calendar.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChallengeData, level, status, day, time, reward)
