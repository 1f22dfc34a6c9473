#pragma once

#include <string>

// What the paid-survey service tells about a placement.
struct SurveyPlacement {
    std::string identifier;
    std::string currencyName;
    // Why the wall is not available; empty when it is.
    std::string errorMessage;
    bool isSurveyWallAvailable = false;
    std::string placementCode;
    int maxPayoutInCurrency = 0;
    int minPayoutInCurrency = 0;
    // Minutes.
    int maxSurveyLength = 0;
    int minSurveyLength = 0;
};
