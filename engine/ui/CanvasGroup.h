#pragma once

#include "engine/core/Component.h"

namespace engine {

// Opacity and input switch for a subtree. The renderer multiplies the alphas of nested
// groups (unless a group ignores its parents); the event system skips subtrees whose group
// is not interactable or does not block raycasts.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
