/*
 * Finds the running game and its menu afresh on each call and keeps nothing in between; without a
 * game the calls return null or do nothing.
 */
#include "wordplay/LevelMenu.h"

#include "engine/core/Node.h"
#include "startup/Global.h"
#include "wordplay/BonusWordsControl.h"
#include "wordplay/GameBase.h"
#include "wordplay/MenuControl.h"

BonusWordsControl* LevelMenu::WordStorage() {
    GameBase* game = Global::pMain().Get();
    if (!game) return nullptr;
    // A menu's answer is final: if its handle is empty, the search below is not tried.
    if (MenuControl* menu = game->pMenuCtrl.Get()) return menu->pWordStorageCtrl.Get();
    // A screen without a menu keeps its counter anywhere below the controller.
    return game->GetNode()->GetComponentInChildren<BonusWordsControl>(true);
}

void LevelMenu::CheckOpenTurntable() {
    GameBase* game = Global::pMain().Get();
    if (MenuControl* menu = game ? game->pMenuCtrl.Get() : nullptr) menu->CheckOpenTurntable();
}
