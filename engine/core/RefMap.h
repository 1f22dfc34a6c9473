#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine {

class Node;
class Component;

// Maps the nodes and components of a copied subtree to their copies. A copied component
// passes each handle it holds through Remap, so references inside the copy point into the
// copy while references to anything outside stay as they were.
class RefMap {
public:
    void AddNode(const Node* original, std::shared_ptr<Node> copy) { nodes_[original] = std::move(copy); }
    void AddComponent(const Component* original, std::shared_ptr<Component> copy) {
        components_[original] = std::move(copy);
    }

    template <class T>
    void Remap(Handle<T>& handle) const {
        T* target = handle.Get();
        if (!target) return;
        if constexpr (std::is_base_of_v<Node, T>) {
            auto it = nodes_.find(static_cast<const Node*>(target));
            if (it != nodes_.end()) handle = Handle<T>(std::static_pointer_cast<T>(it->second));
        } else {
            static_assert(std::is_base_of_v<Component, T>, "handles point at nodes or components");
            auto it = components_.find(static_cast<const Component*>(target));
            if (it != components_.end()) handle = Handle<T>(std::dynamic_pointer_cast<T>(it->second));
        }
    }

    Node* MappedNode(const Node* original) const {
        auto it = nodes_.find(original);
        return it == nodes_.end() ? nullptr : it->second.get();
    }

private:
    std::unordered_map<const Node*, std::shared_ptr<Node>> nodes_;
    std::unordered_map<const Component*, std::shared_ptr<Component>> components_;
};

}  // namespace engine
