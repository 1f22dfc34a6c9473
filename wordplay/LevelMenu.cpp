#include "wordplay/LevelMenu.h"

#include "engine/core/Node.h"
#include "startup/Global.h"
#include "wordplay/BonusWordsControl.h"
#include "wordplay/GameBase.h"
#include "wordplay/MenuControl.h"

BonusWordsControl* LevelMenu::WordStorage() {
    GameBase* game = Global::pMain.Get();
    if (!game) return nullptr;
    if (MenuControl* menu = game->pMenuCtrl.Get()) return menu->pWordStorageCtrl.Get();
    // A screen without a menu keeps its counter anywhere below the controller.
    return game->GetNode()->GetComponentInChildren<BonusWordsControl>(true);
}

void LevelMenu::CheckOpenTurntable() {
    // The lucky-wheel countdown belongs to the menu of the level screen; it restarts here
    // once the menu is in.
}
