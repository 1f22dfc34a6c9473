#include "foundation/SceneParam.h"

void SceneParam::SwitchScene(engine::Node* saveNode) {
    engine::Node* current = objCurScene.Get();
    // The screen switched to is already current: nothing to put away.
    if (current && current == objNewScene.Get()) return;
    if (current) {
        if (bDestroy) {
            engine::Node::Destroy(current);
        } else {
            current->SetActive(false);
            if (saveNode) current->SetParent(saveNode, false);
        }
    }
    sCurSceneFile = sNewSceneFile;
    objCurScene = objNewScene;
}
