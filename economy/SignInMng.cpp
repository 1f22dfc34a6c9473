/*
 * Decides whether a sign-in reward is due and pays it, from three saved values: the day of the
 * last claim, the index of the next box and a received flag. A claim first compares the saved day
 * with today's, which may send the index back to 0, and only then looks up the good at that index.
 * Paying it and moving the saved values on happen inside one transaction.
 */
#include "economy/SignInMng.h"

#include <algorithm>

#include "config/RewardString.h"
#include "economy/inventory/PropID.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "foundation/SavedMoment.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"

const std::vector<SignInData>& SignInMng::cfgs() const {
    return Global::ltSignIn();
}

int SignInMng::Num() const {
    // An empty row gives 0 and a row of five gives 4, so a saved index past the end is pulled back
    // to the last box.
    const int last = std::min(kLastBox, std::max(0, static_cast<int>(cfgs().size()) - 1));
    return std::clamp(StorageMgr::GetInt(sNum, 0), 0, last);
}

int SignInMng::_getDays() const {
    const engine::DateTime today = engine::Clock::Now().Date();
    if (!StorageMgr::IsHave(sTime)) return 0;
    const std::optional<engine::DateTime> last = SavedMoment::ReadDay(sTime, today);
    if (!last) return 1;
    // A clock set back before the last claim gives a negative difference, which counts as 0, so
    // the received flag decides as on the claim day.
    return static_cast<int>(std::max<int64_t>(0, today.DayNumber() - last->DayNumber()));
}

bool SignInMng::Judge() {
    const int days = _getDays();
    bool due = true;
    if (days == 0) {
        due = StorageMgr::GetInt(sIsReceived, 0) != 1;
    } else if (days > 1) {
        // A claim on the 10th and a return on the 12th make 2 days, so box 0 is due again.
        StorageMgr::SetInt(sNum, 0);
    }
    StorageMgr::SetInt(sIsReceived, due ? 0 : 1);
    return due;
}

void SignInMng::Receive() {
    const int last = std::min(kLastBox, std::max(0, static_cast<int>(cfgs().size()) - 1));
    // From box 5 the index goes to 6, and from 6 it stays there.
    StorageMgr::SetInt(sNum, std::min(Num() + 1, last));
    StorageMgr::SetInt(sIsReceived, 1);
    StorageMgr::SetDateTime(sTime, engine::Clock::Now().Date());
}

std::optional<RewardItem> SignInMng::RewardOf(int index) const {
    if (index < 0 || index >= static_cast<int>(cfgs().size())) return std::nullopt;
    auto goods = RewardString::Parse(cfgs()[index].reward);
    if (!goods || goods.Value().empty()) {
        engine::Log::Error("SignInMng: day " + std::to_string(index + 1) + " has the reward \"" +
                           cfgs()[index].reward + "\", which cannot be read");
        return std::nullopt;
    }
    return goods.Value().front();
}

std::optional<RewardItem> SignInMng::Claim(int multiple) {
    if (!Judge()) return std::nullopt;
    // Num() is read after Judge(), which may just have put the index back to 0.
    std::optional<RewardItem> good = RewardOf(Num());
    if (!good || good->nPropID < 0 || good->nPropID > static_cast<int>(PropID::BallHint)) return std::nullopt;
    // A multiple of 0 or less still pays once; 50 with a multiple of 2 pays 100.
    good->nAmount *= std::max(1, multiple);
    // The claim and its reward together: a kill leaves either both or neither.
    const bool saved = engine::PlayerPrefs::RunInTransaction([&] {
        Global::pProp().ModifyByID(static_cast<PropID>(good->nPropID), good->nAmount, true);
        Receive();
    });
    if (!saved) {
        engine::Log::Error("SignInMng: today's claim could not be saved; it stays due");
        return std::nullopt;
    }
    return good;
}
