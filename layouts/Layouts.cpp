#include "layouts/Layouts.h"

#include "layouts/DialogLayouts.h"
#include "layouts/LoadingSceneLayout.h"

void Layouts::RegisterAll() {
    DialogLayouts::Register();
    LoadingSceneLayout::Register();
}
