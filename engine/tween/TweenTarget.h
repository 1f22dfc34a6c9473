#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Handle.h"

namespace engine {

class Node;
class Component;

// What a tween animates, held weakly: a node or a component. A tween whose target is gone
// (destroyed, even if only pending the end of the frame) stops without touching it.
class TweenTarget {
public:
    enum class Kind : uint8_t { None, Node, Component };

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(Node* node);
    TweenTarget(Component* component);
    template <class T>
    requires std::is_base_of_v<Component, T> TweenTarget(T* component)
        : TweenTarget(static_cast<Component*>(component)) {}
    template <class T>
    requires(std::is_base_of_v<Component, T> || std::is_same_v<T, Node>) TweenTarget(const Handle<T>& handle)
        : TweenTarget(handle.Get()) {}

    Kind GetKind() const { return kind_; }
    bool Empty() const { return kind_ == Kind::None; }
    // The target still exists and is not being destroyed.
    bool Alive() const;
    // Only meaningful while Alive().
    Node* AsNode() const { return kind_ == Kind::Node ? static_cast<Node*>(raw_) : nullptr; }
    Component* AsComponent() const {
        return kind_ == Kind::Component ? static_cast<Component*>(raw_) : nullptr;
    }
    // Same object (by ownership, so a freed address reused by another object never matches).
    bool SameAs(const TweenTarget& other) const {
        return kind_ != Kind::None && kind_ == other.kind_ && !weak_.owner_before(other.weak_) &&
               !other.weak_.owner_before(weak_);
    }

private:
    std::weak_ptr<void> weak_;
    void* raw_ = nullptr;
    Kind kind_ = Kind::None;
};

}  // namespace engine
