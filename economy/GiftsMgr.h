#pragma once

#include <cstdint>
#include <string>

#include "config/StoreData.h"

// The starter gift pack's offer: it starts when the player first reaches its level, lasts a
// fixed number of hours from then, and ends for good once the bundle is bought.
class GiftsMgr {
public:
    // Set once the offer has been seen over: a clock moved back later does not bring it back.
    static constexpr const char* kOfferOver = "GiftOfferOver";

    // For the map's gift button (isEnter): whether the offer runs now. Otherwise whether the
    // offer starts at this call, so the dialog pops up by itself exactly once. The first call at
    // or above the gift's level fixes the offer's end.
    bool JudgeShow(bool isEnter);
    // The catalogue's gift product; none without one (logged).
    const StoreData* Get() const;
    // Whole seconds until the offer ends; 0 once it has ended, has not started or is bought.
    int GetTime();
    // "{days}d {hours:D2}:{minutes:D2}:{seconds:D2}" of a number of seconds (0 below 0).
    static std::string CountdownText(int seconds);
    // Seconds the offer lasts.
    static int64_t DurationSeconds();
};
