#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Who hears about a collider's contacts: the components of the collider's node and, when its
// body sits on another node, of the body's. Which of them implement a handler interface is
// read from the bits recorded when components were attached, so no cast runs per contact.
class ContactRecipients {
public:
    // Whether any component that would hear about `collider` implements I.
    template <class I>
    static bool Any(Collider2D* collider, Rigidbody2D* body) {
        Node* nodes[2];
        Nodes(collider, body, nodes);
        return (nodes[0] && nodes[0]->MayHaveComponent<I>()) || (nodes[1] && nodes[1]->MayHaveComponent<I>());
    }

    // Calls `fn` with each component implementing I that hears about `collider`. Inactive,
    // disabled or destroyed ones hear nothing.
    template <class I, class Fn>
    static void ForEach(Collider2D* collider, Rigidbody2D* body, Fn&& fn) {
        Node* nodes[2];
        Nodes(collider, body, nodes);
        for (Node* node : nodes) {
            if (!node || !node->MayHaveComponent<I>() || !node->ActiveInHierarchy() ||
                node->IsDestroyedInHierarchy())
                continue;
            const auto& components = node->Components();
            // By index: a handler may add components.
            for (size_t i = 0; i < components.size(); ++i) {
                if (!components[i]->Implements<I>()) continue;
                std::shared_ptr<Component> keep = components[i];
                if (keep->IsActiveAndEnabled()) fn(keep.get());
            }
        }
    }

private:
    static void Nodes(Collider2D* collider, Rigidbody2D* body, Node* (&nodes)[2]) {
        nodes[0] = collider ? collider->GetNode() : nullptr;
        nodes[1] = body ? body->GetNode() : nullptr;
        if (nodes[1] == nodes[0]) nodes[1] = nullptr;
    }
};

}  // namespace engine
