/*
 * Keeps a spinner hidden for a first delay, reveals it with the mask, and can close itself after a
 * second delay. Show puts both delays into one sequence under a fixed id, by which a later Show or
 * Close cancels it.
 */
#include "foundation/WaitingDialog.h"

#include "engine/tween/Tweens.h"

void WaitingDialog::OnCreate() {
    DialogBase::OnCreate();
    if (engine::Node* panel = tfRoot.Get()) {
        panel->SetLocalRotation(0);
        // Clockwise, one turn a second, forever.
        engine::Tweens::Rotate(panel, -360, 1)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void WaitingDialog::Show(float fDestroyTime, float fShowTime, std::function<void()> callback,
                         bool b_destroy) {
    if (engine::Image* mask = imgMask.Get()) mask->color.a = 0;
    if (engine::Node* panel = tfRoot.Get()) panel->SetActive(false);
    GetNode()->SetActive(true);
    engine::Tweens::KillById(kSequenceId);

    // The callbacks hold a handle because the dialog may be destroyed before they run.
    engine::Handle<WaitingDialog> self(this);
    auto sequence = engine::Tweens::NewSequence();
    sequence.SetId(kSequenceId);
    if (fShowTime > 0) sequence.AppendInterval(fShowTime);
    sequence.AppendCallback([self] {
        if (WaitingDialog* d = self.Get()) {
            d->ShowMask();
            if (engine::Node* panel = d->tfRoot.Get()) panel->SetActive(true);
        }
    });
    // Counted from the reveal: fShowTime 1 and fDestroyTime 5 close the dialog at 6 s. At zero or
    // less the sequence ends with the reveal and callback is never run.
    if (fDestroyTime > 0) {
        sequence.AppendInterval(fDestroyTime);
        sequence.AppendCallback([self, b_destroy, callback = std::move(callback)] {
            if (WaitingDialog* d = self.Get()) {
                if (b_destroy)
                    engine::Node::Destroy(d->GetNode());
                else
                    d->GetNode()->SetActive(false);
            }
            // Outside the handle check, so it runs even when the dialog is already gone.
            if (callback) callback();
        });
    }
}

void WaitingDialog::Close() {
    engine::Tweens::KillById(kSequenceId);
    GetNode()->SetActive(false);
}
