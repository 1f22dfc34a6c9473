/*
 * Animates the wipe through a single material float. OnCreate finds or makes the material, and
 * Show, which needs it, tweens the radius linearly and then runs the callback.
 */
#include "foundation/CircleDialog.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void CircleDialog::OnCreate() {
    auto* image = GetNode()->GetComponent<engine::Image>();
    if (!image) return;
    if (!image->material) image->material = std::make_shared<engine::Material>("CircleWipe");
    _ma = image->material;
}

void CircleDialog::Show(bool isOpen, std::function<void()> call) {
    if (!_ma) return;
    float from = isOpen ? kOpenRadius : 0;
    float to = isOpen ? 0 : kOpenRadius;
    _ma->SetFloat("_Slider", from);
    // Held weakly so a running tween doesn't keep the material alive; once it is gone, reads give
    // 0 and writes are skipped.
    std::weak_ptr<engine::Material> material = _ma;
    engine::Handle<CircleDialog> self(this);
    engine::Tweens::Float(
        [material] {
            auto m = material.lock();
            return m ? m->GetFloat("_Slider") : 0.0f;
        },
        [material](float v) {
            if (auto m = material.lock()) m->SetFloat("_Slider", v);
        },
        to, 1.0f, this)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, isOpen, call = std::move(call)] {
            if (call) call();
            // Checked after the callback, which may already have destroyed this dialog.
            if (!isOpen)
                if (CircleDialog* d = self.Get()) engine::Node::Destroy(d->GetNode());
        });
}
