/*
 * Pays out the goods of a store purchase and records its transaction id in the same save
 * transaction. The saved id list is read again inside that transaction, so a purchase reported
 * twice is recognised before any good is added. What was added is gathered on the side and reaches
 * the caller only after the commit; a repeat or a failed commit leaves the caller's list as it
 * was.
 */
#include "economy/PurchaseLedger.h"

#include <algorithm>

#include "economy/PigBankData.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/EnumExtend.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"

namespace {

// With nothing saved yet the default "[]" gives an empty list, so the first purchase counts as
// new.
std::vector<std::string> RecordedIds() {
    return StorageMgr::GetObject<std::vector<std::string>>(PurchaseLedger::kGrantedKey, "[]");
}

}  // namespace

bool PurchaseLedger::IsGranted(std::string_view transactionId) {
    const auto ids = RecordedIds();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

PurchaseLedger::Result PurchaseLedger::Grant(const StoreData& entry, const std::string& transactionId,
                                             std::vector<Change>* changes) {
    if (transactionId.empty())
        engine::Log::Warning("PurchaseLedger: a purchase of \"" + entry.sid +
                             "\" without a transaction id cannot be told apart from a replay");
    bool already = false;
    std::vector<Change> made;
    const bool committed = engine::PlayerPrefs::RunInTransaction([&] {
        std::vector<std::string> ids = RecordedIds();
        if (!transactionId.empty() && std::find(ids.begin(), ids.end(), transactionId) != ids.end()) {
            already = true;
            return;
        }
        const bool piggyBank = entry.sid == "gold_pig";
        for (const auto& [name, listed] : entry.item) {
            // The piggy bank pays what it held when pressed, also when the purchase is only
            // finished at the next start (the catalogue then lists its full amount).
            const int amount = piggyBank && name == "Money" ? PigBankData::instance().PressedGold() : listed;
            auto id = EnumExtend::type<PropID>(name);
            if (!id) {
                engine::Log::Error("PurchaseLedger: product \"" + entry.sid + "\" names the unknown good \"" +
                                   name + "\"; it is skipped");
                continue;
            }
            // ModifyByID's result is kept as the balance before the change, next to the amount
            // added.
            made.push_back({*id, Global::pProp().ModifyByID(*id, amount, false), amount});
        }
        if (entry.sid == "novice_bundle") StorageMgr::SetBool(Storage::GiftReceived, true);
        // The piggy bank pays out by being bought: its gold and the bank's emptying go together.
        if (piggyBank) {
            // Must stay after the loop, which still reads PressedGold() for the payout.
            PigBankData::instance().nowGold(0);
            PigBankData::instance().ForgetPressedGold();
        }
        // Goods bought without an id are still paid, but nothing is recorded for them.
        if (transactionId.empty()) return;
        ids.push_back(transactionId);
        // With 101 ids the first one, the oldest, goes and the newest 100 stay.
        if (ids.size() > kKeptIds) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kKeptIds));
        StorageMgr::SetObject(kGrantedKey, ids);
    });
    if (!committed) {
        engine::Log::Error("PurchaseLedger: the goods of purchase " + transactionId + " (\"" + entry.sid +
                           "\") could not be saved; the purchase stays open for the next start");
        return Result::Failed;
    }
    if (already) return Result::AlreadyGranted;
    if (changes) *changes = std::move(made);
    return Result::Granted;
}
