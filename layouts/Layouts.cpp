/*
 * Gathers the registration of the game's templates in one call. A layout's Register, as in
 * LoadingSceneLayout, hands a name and a builder function to engine::Templates without running the
 * builder, so no nodes are created at that point.
 */
#include "layouts/Layouts.h"

#include "layouts/BonusWordDialogLayout.h"
#include "layouts/ChallengeDialogLayouts.h"
#include "layouts/ChallengeSceneLayout.h"
#include "layouts/DailyRewardLayouts.h"
#include "layouts/DialogLayouts.h"
#include "layouts/DictionaryDialogLayout.h"
#include "layouts/GameSceneLayout.h"
#include "layouts/LoadingSceneLayout.h"
#include "layouts/MainMenuDialogLayout.h"
#include "layouts/MainSceneLayout.h"
#include "layouts/MapDialogLayouts.h"
#include "layouts/MapItemLayouts.h"
#include "layouts/MapSceneLayout.h"
#include "layouts/PigBankLayouts.h"
#include "layouts/RateUsDialogLayout.h"
#include "layouts/RewardDialogLayout.h"
#include "layouts/StoreDialogLayout.h"
#include "layouts/ThemeSelectDialogLayout.h"
#include "layouts/WinDialogLayout.h"

// A new layout class needs its header included above and its call in this list, or its names stay
// unregistered. One call may cover several templates: MapDialogLayouts registers two.
void Layouts::RegisterAll() {
    BonusWordDialogLayout::Register();
    ChallengeDialogLayouts::Register();
    ChallengeSceneLayout::Register();
    DailyRewardLayouts::Register();
    DialogLayouts::Register();
    DictionaryDialogLayout::Register();
    GameSceneLayout::Register();
    LoadingSceneLayout::Register();
    MainMenuDialogLayout::Register();
    MainSceneLayout::Register();
    MapDialogLayouts::Register();
    MapItemLayouts::Register();
    MapSceneLayout::Register();
    PigBankLayouts::Register();
    RateUsDialogLayout::Register();
    StoreDialogLayout::Register();
    RewardDialogLayout::Register();
    ThemeSelectDialogLayout::Register();
    WinDialogLayout::Register();
}
