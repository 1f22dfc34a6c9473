/*
 * Sets the group's alpha to fAlphaStart before creating the tween, so the fade over fDelay begins
 * from that value.
 */
#include "foundation/TweenFade.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void TweenFade::Start() {
    auto* group = GetNode()->GetComponent<engine::CanvasGroup>();
    if (!group) group = GetNode()->AddComponent<engine::CanvasGroup>();
    group->alpha = fAlphaStart;
    engine::Tweens::Fade(group, fAlphaEnd, fDelay);
}
