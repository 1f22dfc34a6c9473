/*
 * Decides whether the gift offer runs, from saved values and the clock alone, so the answer
 * survives a restart. JudgeShow saves the end time once, GetTime measures what is left of it, and
 * the first time it finds nothing left it saves kOfferOver, which settles later calls.
 */
#include "economy/GiftsMgr.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"

std::string GiftsMgr::CountdownText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[48];
    // 93784 seconds give 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds: "1d
    // 02:03:04".
    std::snprintf(text, sizeof text, "%dd %02d:%02d:%02d", seconds / 86400, seconds / 3600 % 24,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

// Also the limit GetTime checks a saved end against, so shortening the configured time can end
// offers already running.
int64_t GiftsMgr::DurationSeconds() {
    return static_cast<int64_t>(std::llround(Global::pConfigurer().nGiftExiTime * 3600.0));
}

bool GiftsMgr::JudgeShow(bool isEnter) {
    if (Global::nMaxLevel() < Global::pConfigurer().nGiftCondition) return false;
    if (StorageMgr::GetBool(Storage::GiftReceived, false)) return false;
    bool startsNow = false;
    // The key's presence marks the offer as started. A first call with isEnter true uses up the
    // start as well: a later call without it returns false.
    if (!StorageMgr::IsHave(Storage::GiftExiTime)) {
        StorageMgr::SetDateTime(Storage::GiftExiTime, engine::Clock::Now().AddSeconds(DurationSeconds()));
        startsNow = true;
    }
    if (isEnter) return GetTime() > 0;
    return startsNow;
}

const StoreData* GiftsMgr::Get() const {
    for (const StoreData& entry : Global::ayStoreData())
        if (entry.type == ProductType::Gift) return &entry;
    engine::Log::Error("GiftsMgr: the store catalogue has no gift product");
    return nullptr;
}

int GiftsMgr::GetTime() {
    if (StorageMgr::GetBool(Storage::GiftReceived, false) || StorageMgr::GetBool(kOfferOver, false)) return 0;
    if (!StorageMgr::IsHave(Storage::GiftExiTime)) return 0;
    const engine::DateTime now = engine::Clock::Now();
    const std::string text = StorageMgr::GetString(Storage::GiftExiTime);
    const auto end = engine::DateTime::Parse(text);
    int64_t left = 0;
    if (!end) {
        engine::Log::Warning("GiftsMgr: \"" + Storage::GiftExiTime + "\" holds \"" + text +
                             "\", which is not a date-time; the offer is over");
    } else if (end->ToSeconds() - now.ToSeconds() > DurationSeconds()) {
        // Further ahead than the offer ever lasts: written by a clock that was wrong, or the
        // clock has been moved back since. Taken as now, so the offer is not renewed.
        engine::Log::Warning("GiftsMgr: \"" + Storage::GiftExiTime + "\" holds " + end->ToString() +
                             ", further ahead than the offer lasts; the offer is over");
    } else {
        left = end->ToSeconds() - now.ToSeconds();
    }
    // Expired, unreadable and too distant ends all meet here, the last two with left still 0.
    if (left <= 0) {
        StorageMgr::SetBool(kOfferOver, true);
        return 0;
    }
    return static_cast<int>(std::min<int64_t>(left, 0x7fffffff));
}
