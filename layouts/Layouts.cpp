#include "layouts/Layouts.h"

#include "layouts/DialogLayouts.h"
#include "layouts/LoadingSceneLayout.h"
#include "layouts/MainSceneLayout.h"
#include "layouts/MapSceneLayout.h"

void Layouts::RegisterAll() {
    DialogLayouts::Register();
    LoadingSceneLayout::Register();
    MainSceneLayout::Register();
    MapSceneLayout::Register();
}
