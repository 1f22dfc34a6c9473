/*
 * Stores the player's goods and announces changes to the counters. Counts of goods are read from
 * the store on each call, whereas the theme choice, the unlocked themes and the bonus words are
 * held in members and written through. Init must therefore run before those are changed:
 * UnlockTheme saves the whole map and would otherwise drop earlier unlocks.
 */
#include "economy/inventory/PropMng.h"

#include <algorithm>
#include <cstdint>

#include "foundation/DispatcherMgr.h"
#include "foundation/EnumExtend.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"

std::string PropMng::Key(PropID id) {
    return "Prop_" + std::string(EnumExtend::Name(id));
}

std::string PropMng::EventName(PropID id) {
    return "Update" + std::string(EnumExtend::Name(id));
}

void PropMng::Init() {
    themeID = StorageMgr::GetInt(Storage::ChooseThemeID, 0);
    bonusWord = StorageMgr::GetCount(Storage::PropBonusWord, 0);
    // Without a saved map, theme 1 starts unlocked.
    ltUnlockTheme = StorageMgr::GetObject<std::map<std::string, bool>>(Storage::UnlockTheme, R"({"1":true})");
}

int PropMng::PropNum(PropID id) const {
    // A player with no saved gold starts with 300; other goods start at 0.
    return StorageMgr::GetCount(Key(id), id == PropID::Money ? 300 : 0);
}

int PropMng::ModifyByID(PropID id, int n_count, bool b_update) {
    int old = PropNum(id);
    const int now = StorageMgr::AddCount(Key(id), old, n_count);
    // Stored before it is announced: a counter that reads the count on the event sees the new
    // one.
    StorageMgr::SetInt(Key(id), now);
    if (b_update) DispatcherMgr::Emit(EventName(id), old, now);
    return old;
}

void PropMng::SetThemeIndex(int index) {
    themeID = index;
    StorageMgr::SetInt(Storage::ChooseThemeID, index);
}

void PropMng::UnlockTheme(int index) {
    ltUnlockTheme[std::to_string(index)] = true;
    StorageMgr::SetObject(Storage::UnlockTheme, ltUnlockTheme);
}

bool PropMng::IsUnlockTheme(int index) const {
    // Uses find because indexing the map would insert the theme being asked about.
    auto it = ltUnlockTheme.find(std::to_string(index));
    return it != ltUnlockTheme.end() && it->second;
}

void PropMng::ModifyBonusWord(int n_count) {
    bonusWord = StorageMgr::AddCount(Storage::PropBonusWord, bonusWord, n_count);
    StorageMgr::SetInt(Storage::PropBonusWord, bonusWord);
}

void PropMng::SetBonusWord(int n_count) {
    // Adding to 0 replaces the old value while still going through AddCount.
    bonusWord = StorageMgr::AddCount(Storage::PropBonusWord, 0, n_count);
    StorageMgr::SetInt(Storage::PropBonusWord, bonusWord);
}

namespace {

// A shown count moves within the bounds of the stored one (a grant near the top is held there).
int ShownSum(int raw, int count) {
    // Summed in 64 bits, since two large ints could overflow before the clamp.
    const int64_t sum = static_cast<int64_t>(raw) + count;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, StorageMgr::kCountLimit));
}

}  // namespace

void PropMng::ModifyShowByID(PropID id, int n_raw, int n_count) {
    DispatcherMgr::Emit(EventName(id), n_raw, ShownSum(n_raw, n_count));
}

void PropMng::ModifyShowByID(PropID id, int* n_raw, int n_count) {
    if (!n_raw) return;
    const int next = ShownSum(*n_raw, n_count);
    // Sent before the caller's value moves on, as the event needs both ends: 300 with 25 announces
    // 300 and 325, then leaves 325.
    DispatcherMgr::Emit(EventName(id), *n_raw, next);
    *n_raw = next;
}

void PropMng::ModifyShowByID(PropID id) const {
    int c = PropNum(id);
    // Old and new are equal, so the counters have no distance to count.
    DispatcherMgr::Emit(EventName(id), c, c);
}
