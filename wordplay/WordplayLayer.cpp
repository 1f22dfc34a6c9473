#include "wordplay/WordplayLayer.h"

#include "wordplay/MenuControl.h"

void InstallWordplayLayer(engine::Context& context) {
    MenuControl::Install(context);
}
