#include "foundation/SceneParam.h"

void SceneParam::SwitchScene(engine::Node* saveNode) {
    if (engine::Node* current = objCurScene.Get()) {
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
