#include "wordplay/LevelWin.h"

#include <algorithm>

#include "economy/PigBankData.h"
#include "economy/inventory/OwedRewards.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "services/LevelWinEvents.h"
#include "startup/Global.h"

LevelWin::Result LevelWin::Record() {
    Result win;
    win.level = Global::nCurLevel();
    win.firstWin = Global::nCurLevel() == Global::nMaxLevel();
    win.share = engine::Random::Range(10, 12) * 10;
    if (!win.firstWin) win.share /= 2;
    const int last = std::max(0, static_cast<int>(Global::ltLevels().size()) - 1);
    const int maxLevel = win.firstWin ? std::min(Global::nMaxLevel() + 1, last) : Global::nMaxLevel();
    const LevelData* played = Global::pCurLevel();

    const bool saved = engine::PlayerPrefs::RunInTransaction([&] {
        PigBankData& bank = PigBankData::instance();
        win.bankBefore = bank.nowGold();
        win.bankAfter = bank.SetPigBankGold(win.bankBefore + win.share);
        if (win.firstWin) {
            StorageMgr::SetInt(Storage::MaxLevel, maxLevel);
            // The bars' rewards go with the win: the chest's gold is owed until its claim, the
            // theme is unlocked at once (its reward dialog only shows it).
            if (FillsChestBar(win.level)) {
                win.chestGold = kChestGold;
                OwedRewards::OweChestGold(win.chestGold);
            }
            win.themeNumber = ThemeFilledBy(win.level);
            if (win.themeNumber > 0) Global::pProp().UnlockTheme(win.themeNumber);
        }
        LevelWinEvents::Stage(win.level, played ? played->nLetterTipsUseCount : 0,
                              played ? played->nBollTipsUseCount : 0,
                              played ? played->nFindBonusWordCount : 0, Global::bFirstDay(), win.firstWin);
    });
    if (!saved)
        engine::Log::Error("progress: the win of level " + std::to_string(win.level + 1) +
                           " could not be saved; it is played on from memory");
    Global::nMaxLevel() = maxLevel;
    LevelWinEvents::Deliver();
    return win;
}

bool LevelWin::FillsChestBar(int level) {
    // The bar runs from the last mark reached to the next one; the win fills it when it
    // reaches that next mark.
    for (int mark : Global::pMapInfo().chest)
        if (mark > level) return level + 1 == mark;
    return false;
}

int LevelWin::ThemeFilledBy(int level) {
    for (const ThemeData& theme : Global::ltThemes())
        if (theme.complete > level) return level + 1 == theme.complete ? theme.themeIndex : 0;
    return 0;
}
