/*
 * Keeps the saved calendar: the current day, the moment of the next refresh, and for each day
 * reached its three drawn levels and its number of wins. CheckRefresh moves the calendar on, Next
 * and RecordWin read and advance one day's progress, and Repair brings loaded data back to a
 * usable shape. The others rely on the two lists having one entry per day reached, with day
 * counting from 1 and list indexes from 0.
 */
#include "challenge/model/ChallengeData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/MMath.h"
#include "foundation/SavedMoment.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"

namespace {

constexpr int64_t kDaySeconds = 86400;

void Warn(const std::string& what) {
    engine::Log::Warning("StorageMgr: \"" + Storage::ChallengePrefs + "\" " + what);
}

// The upper bound is left out of the draw, so a pool of 10 gives 0 to 9; an empty pool gives 0.
int RandomLevel(int poolSize) {
    return poolSize > 0 ? MMath::Random(0, poolSize) : 0;
}

}  // namespace

bool ChallengeData::CheckRefresh(const engine::DateTime& now, const ChallengeSchedule& schedule) {
    // Starting from now means that an empty or unreadable moment counts as due, and the refresh
    // goes ahead.
    engine::DateTime due = now;
    if (!time.empty()) {
        if (auto parsed = engine::DateTime::Parse(time)) {
            // Written as the coming midnight, so never more than a day ahead unless the clock
            // was moved back since: then the next day waits a day, not until that clock's date.
            due = SavedMoment::Limit(Storage::ChallengePrefs + ".time", *parsed, kDaySeconds, now);
        } else {
            Warn("holds the refresh moment \"" + time + "\", which is not a date-time; refreshing now");
        }
    }
    if (now < due) {
        // A bounded moment is kept, so the next start does not warn again.
        if (const std::string text = due.ToString(); text != time) {
            time = text;
            Save();
        }
        return false;
    }
    time = now.Date().AddDays(1).ToString();
    // One step per refresh, however long the player was away: five missed days still move day 3 to
    // day 4.
    day += 1;
    // Tested after the step: with 30 days, day 30 becomes 31 and Recover turns it into day 1 with
    // empty lists, to which the next line adds the first entry.
    if (day > schedule.maxDays) Recover();
    if (static_cast<int>(status.size()) < day) AddNewData(schedule);
    Save();
    return true;
}

void ChallengeData::AddNewData(const ChallengeSchedule& schedule) {
    status.push_back(0);
    level.push_back({RandomLevel(schedule.poolSizes[0]), RandomLevel(schedule.poolSizes[1]),
                     RandomLevel(schedule.poolSizes[2])});
}

void ChallengeData::Recover() {
    day = 1;
    level.clear();
    status.clear();
}

// The index of the current day; before the first refresh, when day is 0, it falls back to index 0.
int ChallengeData::TheSameDay(int maxDays) const {
    return day >= 1 && day <= maxDays ? day - 1 : 0;
}

void ChallengeData::Save() const {
    StorageMgr::SetObject(Storage::ChallengePrefs, *this);
}

// A day's status is both its number of wins and the index of its next challenge. With status 1 and
// levels 5, 9 and 2, the pick is difficulty 1, level 9; a complete day gives nothing.
std::optional<ChallengeData::Pick> ChallengeData::Next(int d) const {
    if (d < 0 || d >= static_cast<int>(status.size()) || d >= static_cast<int>(level.size()))
        return std::nullopt;
    const int difficulty = status[static_cast<size_t>(d)];
    const auto& levels = level[static_cast<size_t>(d)];
    if (difficulty < 0 || difficulty >= kDayComplete || difficulty >= static_cast<int>(levels.size()))
        return std::nullopt;
    return Pick{difficulty, levels[static_cast<size_t>(difficulty)]};
}

std::optional<ChallengeData::Pick> ChallengeData::RecordWin(int d) {
    // Keeps the status from rising past kDayComplete, and keeps an index without an entry away
    // from the list.
    if (!Next(d)) return std::nullopt;
    status[static_cast<size_t>(d)] += 1;
    Save();
    return Next(d);
}

int ChallengeData::CompletedDays() const {
    return static_cast<int>(
        std::count_if(status.begin(), status.end(), [](int s) { return s >= kDayComplete; }));
}

// Corrects the data in memory and reports whether anything changed; it does not save. The day is
// settled first because both lists are then measured against it. For day 5 with 3 statuses and 7
// level sets, two level sets are cut and two zero statuses are added at the end.
bool ChallengeData::Repair(const ChallengeSchedule& schedule) {
    bool changed = false;
    if (day < 0 || day > schedule.maxDays) {
        Warn("holds day " + std::to_string(day) + ", outside 0 to " + std::to_string(schedule.maxDays) +
             "; a new cycle starts");
        day = 0;
        changed = true;
    }
    if (reward < 0) {
        Warn("holds " + std::to_string(reward) + " claimed rewards; counting none");
        reward = 0;
        changed = true;
    }
    const size_t days = static_cast<size_t>(day);
    if (level.size() != days || status.size() != days) {
        Warn("holds " + std::to_string(level.size()) + " days of levels and " +
             std::to_string(status.size()) + " of progress for day " + std::to_string(day) +
             "; missing days start afresh, extra ones go");
        changed = true;
    }
    status.resize(std::min(status.size(), days));
    level.resize(std::min(level.size(), days));
    for (size_t d = 0; d < days; ++d) {
        if (d < status.size() && (status[d] < 0 || status[d] > kDayComplete)) {
            Warn("holds status " + std::to_string(status[d]) + " for day " + std::to_string(d + 1) +
                 "; the day starts afresh");
            status[d] = 0;
            changed = true;
        }
        // The status list may be longer than the level list; the missing level sets are drawn
        // after the loop.
        if (d >= level.size()) continue;
        auto& levels = level[d];
        bool fits = levels.size() == 3;
        // The size test guards the indexing: with other than three levels the loop does not run,
        // and the set is drawn again while the day's status is kept.
        for (size_t k = 0; fits && k < 3; ++k) fits = levels[k] >= 0 && levels[k] < schedule.poolSizes[k];
        if (!fits) {
            Warn("holds levels outside the challenge pools for day " + std::to_string(d + 1) +
                 "; drawn again");
            levels = {RandomLevel(schedule.poolSizes[0]), RandomLevel(schedule.poolSizes[1]),
                      RandomLevel(schedule.poolSizes[2])};
            changed = true;
        }
    }
    // Days without levels or progress are fresh days.
    while (level.size() < days) {
        level.push_back({RandomLevel(schedule.poolSizes[0]), RandomLevel(schedule.poolSizes[1]),
                         RandomLevel(schedule.poolSizes[2])});
    }
    while (status.size() < days) status.push_back(0);
    return changed;
}
