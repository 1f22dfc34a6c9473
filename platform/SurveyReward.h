#pragma once

#include <string>

// A reward the paid-survey service grants for a completed survey.
struct SurveyReward {
    int rewardAmount = 0;
    std::string currencyName;
    std::string transactionIdentifier;
    std::string placementIdentifier;
};
