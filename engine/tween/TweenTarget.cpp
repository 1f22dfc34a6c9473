#include "engine/tween/TweenTarget.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

TweenTarget::TweenTarget(Node* node) {
    if (!node) return;
    weak_ = node->weak_from_this();
    raw_ = node;
    kind_ = Kind::Node;
}

TweenTarget::TweenTarget(Component* component) {
    if (!component) return;
    weak_ = component->weak_from_this();
    raw_ = component;
    kind_ = Kind::Component;
}

bool TweenTarget::Alive() const {
    // expired() is a plain load; the raw pointer is safe to read once it says alive because
    // nothing is freed while tweens run (destruction happens at the end of the frame).
    if (kind_ == Kind::None) return true;
    if (weak_.expired()) return false;
    if (kind_ == Kind::Node) {
        auto* node = static_cast<Node*>(raw_);
        return !node->IsDead() && !node->IsDestroyedInHierarchy();
    }
    auto* component = static_cast<Component*>(raw_);
    if (component->IsDead() || component->IsDestroyed()) return false;
    Node* node = component->GetNode();
    return node && !node->IsDead() && !node->IsDestroyedInHierarchy();
}

}  // namespace engine
