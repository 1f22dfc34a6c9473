/*
 * Decides when a spin is offered, which sector it hits and what it pays. Two saved moments carry
 * the state between sessions: Use writes them and Judge reads them. DrawIndex records nothing; the
 * spin counts as used when PaySpin runs after the wheel has stopped, so a spin broken off before
 * that stays available.
 */
#include "economy/TurntableMng.h"

#include <cmath>
#include <cstdlib>

#include "config/RewardString.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "foundation/SavedMoment.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"

const std::vector<TurntableData>& TurntableMng::cfgs() const {
    return Global::ltTurntable();
}

bool TurntableMng::Judge(bool isMap) const {
    if (Global::nMaxLevel() < Global::pConfigurer().nTurntableCondition) return false;
    if (isMap) return _satisfyDay(tFreeTime);
    const engine::DateTime now = engine::Clock::Now();
    // The configured time is rounded to whole seconds, here and in Use alike.
    const auto cooling = static_cast<int64_t>(std::llround(Global::pConfigurer().nTurntableAdCooolingTime));
    // Absent, or unreadable (logged): the video spin is offered.
    const std::optional<engine::DateTime> allowed = SavedMoment::Read(tAdTime, cooling, now);
    // The saved moment itself already counts as allowed.
    return !allowed || !(now < *allowed);
}

bool TurntableMng::_satisfyDay(std::string_view key) const {
    const engine::DateTime today = engine::Clock::Now().Date();
    const std::optional<engine::DateTime> used = SavedMoment::ReadDay(key, today);
    // Compares calendar days, not elapsed hours: a spin used at 23:59 is followed by a new one at
    // 00:01.
    return !used || today.DayNumber() - used->DayNumber() > 0;
}

void TurntableMng::Use(bool isMap) {
    const engine::DateTime now = engine::Clock::Now();
    if (isMap) {
        StorageMgr::SetDateTime(tFreeTime, now.Date());
        return;
    }
    const auto cooling = static_cast<int64_t>(std::llround(Global::pConfigurer().nTurntableAdCooolingTime));
    // Saves the end of the cool-down, which Judge compares directly with the current time.
    StorageMgr::SetDateTime(tAdTime, now.AddSeconds(cooling));
}

int TurntableMng::PickByWeight(const std::vector<TurntableData>& sectors, int r) {
    long long running = 0;
    for (size_t i = 0; i < sectors.size(); ++i) {
        if (sectors[i].weight <= 0) continue;
        running += sectors[i].weight;
        // With weights 10, 0 and 30, r from 0 to 9 picks index 0 and r from 10 to 39 picks index
        // 2.
        if (running > r) return static_cast<int>(i);
    }
    return -1;
}

int TurntableMng::DrawIndex() const {
    long long total = 0;
    // Skips the same sectors as PickByWeight; otherwise the total and the running sum would
    // disagree and a draw could miss.
    for (const TurntableData& sector : cfgs())
        if (sector.weight > 0) total += sector.weight;
    // The total is summed in 64 bits and must fit the int that the random range takes.
    if (total <= 0 || total > 0x7fffffff) return -1;
    return PickByWeight(cfgs(), engine::Random::Range(0, static_cast<int>(total)));
}

int TurntableMng::StopAngle(int areaId, int jitter) {
    // Sector 3 with jitter 4 gives 374 - 132 + 4 = 246, which Turntable turns into an end angle of
    // -3126.
    return std::abs(kStopOffset - kDegreesPerId * areaId + jitter);
}

std::optional<RewardItem> TurntableMng::FirstGood(const TurntableData& sector) {
    auto goods = RewardString::Parse(sector.reward);
    if (!goods || goods.Value().empty()) {
        engine::Log::Error("TurntableMng: sector " + std::to_string(sector.id) + " has the reward \"" +
                           sector.reward + "\", which cannot be read; it pays nothing");
        return std::nullopt;
    }
    return goods.Value().front();
}

std::optional<TurntableMng::Payout> TurntableMng::PaySpin(bool isMap, int index) {
    if (index < 0 || index >= static_cast<int>(cfgs().size())) return std::nullopt;
    const std::optional<RewardItem> good = FirstGood(cfgs()[index]);
    // Payable goods run from Money to BallHint, so a theme is refused. This happens before the
    // transaction, and the spin is not recorded either.
    if (!good || good->nAmount <= 0 || good->nPropID < 0 ||
        good->nPropID > static_cast<int>(PropID::BallHint))
        return std::nullopt;
    Payout payout{static_cast<PropID>(good->nPropID), 0, good->nAmount};
    // The spin and its prize together: a kill leaves either both or neither.
    const bool saved = engine::PlayerPrefs::RunInTransaction([&] {
        Use(isMap);
        // Announces no change: the counters keep the old number until the dialog's icons land, and
        // `before` tells it where to count from.
        payout.before = Global::pProp().ModifyByID(payout.id, payout.amount, false);
    });
    if (!saved) {
        engine::Log::Error("TurntableMng: the wheel's prize could not be saved; the spin stays unused");
        return std::nullopt;
    }
    return payout;
}
