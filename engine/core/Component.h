#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/ComponentInterfaces.h"
#include "engine/core/Handle.h"
#include "engine/core/RefMap.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Runtime;

// Base of every behaviour attached to a node. The runtime calls the lifecycle hooks in this
// order: Awake once when the node is first active in the hierarchy, then OnEnable; Start once
// before the first Update; Update each frame, FixedUpdate each physics step, LateUpdate after
// every Update; OnDisable when deactivated; OnDestroy when destroyed (only if it was awoken).
//
// Concrete components derive from ComponentOf<Self> (or ComponentOf<Self, Base>) which
// supplies the copy used by Node::Instantiate.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awoken and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    // Destruction has completed: handles read empty.
    bool IsDead() const { return dead_; }

    // Deferred to the end of the frame.
    static void Destroy(Component* component);

    // Whether this component implements the interface I, as recorded when it was attached
    // (see ComponentInterfaces): no cast on a per-frame path.
    template <class I>
    bool Implements() const {
        const ComponentInterfaces::Mask bit = ComponentInterfaces::Bit<I>();
        return bit ? (Interfaces() & bit) != 0 : dynamic_cast<const I*>(this) != nullptr;
    }
    ComponentInterfaces::Mask Interfaces() const {
        if (interfacesGeneration_ != ComponentInterfaces::Generation()) {
            interfaces_ = ComponentInterfaces::Of(*this);
            interfacesGeneration_ = ComponentInterfaces::Generation();
        }
        return interfaces_;
    }

    // Runs the routine at once up to its first wait; returns an id for StopRoutine.
    // A component that is not active and enabled cannot start routines (logged).
    int StartRoutine(Routine routine);
    void StopRoutine(int id);
    void StopAllRoutines();

    virtual std::shared_ptr<Component> Clone() const = 0;
    // Called on a copy made by Node::Instantiate: re-target the handles it holds.
    virtual void RemapRefs(const RefMap& map) { (void)map; }

protected:
    // Copies carry the enabled flag only; lifecycle state starts fresh.
    Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Runtime;

    // The per-frame phases. Most components override none of them, so the runtime walks only
    // the components whose class does: the first run of one of these defaults tells it that
    // this one does not (see Runtime). They are private so that no override can reach them
    // as a base call: a default runs only when it is the component's own phase.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    enum PhaseBit : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    void MarkIdle(PhaseBit phase);

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool onDestroyCalled_ = false;
    bool dead_ = false;
    uint8_t idlePhases_ = 0;  // PhaseBits whose default ran: the class does nothing there
    mutable uint32_t interfacesGeneration_ = ~0u;
    mutable ComponentInterfaces::Mask interfaces_ = 0;
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
