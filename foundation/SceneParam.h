#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"

// The record of a screen switch: the screen being switched to and the one being left.
class SceneParam {
public:
    engine::Handle<engine::Node> objNewScene;
    bool bDestroy = true;
    bool bLoadOver = false;
    int nEffAni = 0;
    std::string sNewSceneFile;
    std::string sCurSceneFile;
    engine::Handle<engine::Node> objCurScene;

    // Leaves the current screen (destroyed, or parked inactive under `saveNode`) and makes
    // the new one current.
    void SwitchScene(engine::Node* saveNode);
};
