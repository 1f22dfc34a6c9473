/*
 * Turns the icon with a linear tween that starts at creation and is killed on destruction.
 */
#include "map/JumpMapDialog.h"

#include "engine/tween/Tweens.h"

void JumpMapDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(icon);
}

void JumpMapDialog::OnCreate() {
    DialogBase::OnCreate();
    engine::Node* spinner = icon.Get();
    if (!spinner) return;
    spinner->SetLocalRotation(0);
    seq = engine::Tweens::Rotate(spinner, -360, kTurnTime)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Incremental);
}

// The tween loops without end, so it has to be stopped here.
void JumpMapDialog::OnDestroy() {
    seq.Kill();
}
