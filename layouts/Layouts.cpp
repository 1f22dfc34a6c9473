#include "layouts/Layouts.h"

#include "layouts/DialogLayouts.h"
#include "layouts/DictionaryDialogLayout.h"
#include "layouts/GameSceneLayout.h"
#include "layouts/LoadingSceneLayout.h"
#include "layouts/MainSceneLayout.h"
#include "layouts/MapSceneLayout.h"

void Layouts::RegisterAll() {
    DialogLayouts::Register();
    DictionaryDialogLayout::Register();
    GameSceneLayout::Register();
    LoadingSceneLayout::Register();
    MainSceneLayout::Register();
    MapSceneLayout::Register();
}
