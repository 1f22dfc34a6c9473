#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Runtime;

// An object of the scene graph: a name, a parent, ordered children, an active flag, a
// rectangle transform and components. Parents own their children; a node made with Create
// and not yet parented is a detached tree owned by the caller, and nothing in it runs until
// it is placed under the runtime's root.
class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> Create(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // ---- hierarchy
    Node* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }
    // A new child at the end of the children.
    Node* AddChild(std::string name);
    // nullptr moves the node to the scene root. With keepWorld the world placement stays.
    // Refused (logged) when the new parent is this node or lies below it.
    void SetParent(Node* parent, bool keepWorld = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Looks up a descendant by a "/"-separated name path; the first match in sibling order.
    Node* Find(std::string_view path) const;
    // Names from the scene root down, separated by "/".
    std::string Path() const;
    bool IsChildOf(const Node* ancestor) const;
    Runtime* GetRuntime() const { return runtime_; }
    bool IsInScene() const { return runtime_ != nullptr; }

    // ---- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- rectangle transform (canvas units; local position is the pivot's position)
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    // Rotation about z in degrees.
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // The size delta: the size itself when both anchors coincide, the growth beyond the
    // anchored span of the parent otherwise.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    // The rectangle's actual size (stretch anchors taken into account).
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // Position relative to the anchor point; equals the local position for centred anchors
    // in a parent with a centred pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // The rectangle in local space (origin at the pivot).
    Rect LocalRect() const;

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    // Scale of the world matrix along its axes (no skew is expected in a UI tree).
    Vec2 LossyScale() const;
    float WorldRotation() const;
    // Bounds of this node's rectangle and its active descendants', in `space`'s local space.
    Rect RelativeBounds(const Node* space) const;

    // ---- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && runtime_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    // Whether any component here (destroyed ones included until they are removed) implements
    // I: one AND of the bits recorded when they were attached. A false answer is exact.
    template <class I>
    bool MayHaveComponent() const {
        const ComponentInterfaces::Mask bit = ComponentInterfaces::Bit<I>();
        return !bit || (ComponentMask() & bit) != 0;
    }
    // The union of the components' interface bits.
    ComponentInterfaces::Mask ComponentMask() const {
        if (maskGeneration_ != ComponentInterfaces::Generation()) {
            componentMask_ = 0;
            for (auto& c : components_) componentMask_ |= c->Interfaces();
            maskGeneration_ = ComponentInterfaces::Generation();
        }
        return componentMask_;
    }

    // ---- lifetime
    // Deferred to the end of the frame for nodes in the scene; a detached tree goes at once.
    static void Destroy(Node* node);
    bool IsDestroyed() const { return destroyed_; }
    // Destruction has completed (the end of the frame passed): handles read empty.
    bool IsDead() const { return dead_; }
    // This node or one of its ancestors has been destroyed (possibly pending the frame's end).
    bool IsDestroyedInHierarchy() const {
        for (const Node* n = this; n; n = n->parent_)
            if (n->destroyed_) return true;
        return false;
    }

    // Deep copy of the subtree with every component; handles that point inside the subtree
    // point into the copy. Without a parent the copy is detached.
    static std::shared_ptr<Node> Instantiate(const Node& original);
    static Node* Instantiate(const Node& original, Node* parent, bool keepWorld = false);

private:
    friend class Runtime;
    friend class Component;
    explicit Node(std::string name) : name_(std::move(name)) {}

    void Attach(std::shared_ptr<Component> component);
    void DetachComponentNow(Component* component);
    // Recomputes activeInHierarchy and the runtime below this node and runs the lifecycle
    // hooks of every node whose state changed.
    void RefreshHierarchyState();
    void PropagateState(bool parentActive, Runtime* runtime);
    static void ActivateComponent(Component* c);
    static void DeactivateComponent(Component* c);
    void RemoveFromParent();
    void DestroyNow();  // OnDisable/OnDestroy for the subtree, then unlink
    void CallOnDestroyTree();
    void MarkDeadTree();
    static std::shared_ptr<Node> CopyTree(const Node& original, RefMap& map);

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Runtime* runtime_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool dead_ = false;
    bool isRuntimeRoot_ = false;
    mutable uint32_t maskGeneration_ = ~0u;
    mutable ComponentInterfaces::Mask componentMask_ = 0;

    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // LocalMatrix's sine and cosine of trigDegrees_.
    mutable float trigDegrees_ = 0, trigCos_ = 1, trigSin_ = 0;
};

}  // namespace engine
