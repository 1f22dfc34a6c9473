/*
 * Implements the scene tree: linking nodes, passing activity and the runtime pointer down, placing
 * rectangles, and destroying and copying subtrees. A change of parent or activity ends in
 * PropagateState, which runs component hooks where a node's effective activity differs from
 * before. Hooks may change the tree during the walk, so it goes by index and holds shared
 * pointers. Destroy queues a node that has a runtime and takes a detached tree down at once
 * through DestroyNow. World placement is not cached but computed from the local values up the
 * parent chain on each call.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::shared_ptr<Node> Node::Create(std::string name) {
    return std::shared_ptr<Node>(new Node(std::move(name)));
}

Node::~Node() {
    Runtime::NoteHierarchyChange();
    // Children and components can outlive this node through other shared pointers, so their raw
    // back pointers are cleared rather than left dangling.
    for (auto& child : children_) child->parent_ = nullptr;
    for (auto& c : components_) c->node_ = nullptr;
}

Node* Node::AddChild(std::string name) {
    auto child = Create(std::move(name));
    child->parent_ = this;
    children_.push_back(child);
    Runtime::NoteHierarchyChange();
    // Gives the child its runtime and activity; below a detached node it stays inactive.
    child->RefreshHierarchyState();
    return child.get();
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (isRuntimeRoot_) return;
    if (!parent) parent = Runtime::Instance().Root();
    if (parent == this || parent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + name_ + "\" cannot be placed below itself");
        return;
    }
    if (parent == parent_) return;

    // The old parent may hold the last reference, which RemoveFromParent drops.
    auto self = shared_from_this();
    // Read before unlinking, as it depends on the old parents.
    Affine2D world = WorldMatrix();
    RemoveFromParent();
    parent_ = parent;
    parent->children_.push_back(self);
    Runtime::NoteHierarchyChange();
    if (keepWorld) {
        // Solves parent * local = world, then splits local into rotation and scale. The
        // determinant carries a mirror's sign into sy: a scale of (-2, 3) without rotation comes
        // back as (2, -3) with a half turn, the same matrix. Skew has no field to go to and is
        // lost.
        Affine2D local = parent->WorldMatrix().Inverse() * world;
        float sx = std::sqrt(local.a * local.a + local.b * local.b);
        float sy = sx != 0 ? (local.a * local.d - local.b * local.c) / sx : 0;
        localRotation_ = std::atan2(local.b, local.a) * 180.0f / 3.14159265358979323846f;
        localPosition_ = {local.tx, local.ty, localPosition_.z};
        localScale_ = {sx, sy, localScale_.z};
    }
    // Last, so that hooks see the final links and placement.
    RefreshHierarchyState();
}

void Node::RemoveFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Cleared before the erase, since this object may no longer exist after it.
    parent_ = nullptr;
    Runtime::NoteHierarchyChange();
    if (it != siblings.end()) siblings.erase(it);  // may free this node: callers hold a reference
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int current = SiblingIndex();
    auto self = siblings[current];
    siblings.erase(siblings.begin() + current);
    // Clamped after the removal, so the index counts among the other siblings. Moving B to 2 in A,
    // B, C, D leaves A, C, D and gives A, C, B, D; an index of 99 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, self);
    Runtime::NoteSceneChange();
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Takes one name per turn: "a/b" picks child a, then its child b. There is no backtracking: if
    // the first a has no b, a second sibling named a is not tried. An empty path returns this
    // node, and inactive nodes are found too.
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& child : current->children_) {
            if (child->name_ == part && !child->destroyed_) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    std::string path = name_;
    for (const Node* n = parent_; n && !n->isRuntimeRoot_; n = n->parent_) path = n->name_ + "/" + path;
    return path;
}

// A node does not count as its own child, which is why SetParent tests for that case separately.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyState();
}

void Node::RefreshHierarchyState() {
    auto self = shared_from_this();  // a hook may unlink this node
    // Without a parent both values are empty, so a detached tree turns inactive throughout.
    bool parentActive = parent_ && parent_->activeInHierarchy_;
    PropagateState(parentActive, parent_ ? parent_->runtime_ : nullptr);
}

void Node::PropagateState(bool parentActive, Runtime* runtime) {
    if (runtime_ != runtime) Runtime::NoteSceneChange();
    runtime_ = runtime;
    // A node needs a runtime, its own flag and an active parent, and must not be marked destroyed.
    // The runtime's root is exempt from the flag and the parent.
    bool active = runtime && !destroyed_ && (isRuntimeRoot_ || (activeSelf_ && parentActive));
    if (active != activeInHierarchy_) {
        activeInHierarchy_ = active;
        Runtime::NoteSceneChange();
        // Index loops: hooks may add components or change activity again.
        for (size_t i = 0; i < components_.size(); ++i) {
            // A hook may have switched this node again; that nested call has already handled the
            // components for the newer state, and going on would apply the old one.
            if (activeInHierarchy_ != active) break;
            auto keep = components_[i];
            if (active)
                ActivateComponent(keep.get());
            else
                DeactivateComponent(keep.get());
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        // Passes the members rather than the arguments, since a hook may have changed them.
        // Children are visited even when this node's activity stayed the same, because they may
        // still need the new runtime pointer.
        child->PropagateState(activeInHierarchy_, runtime_);
    }
}

void Node::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        // Set before the call, so an Awake that toggles this node and leads back here does not run
        // twice.
        c->awoken_ = true;
        Runtime::NoteSceneChange();
        c->Awake();
    }
    // Awake may have detached the component or switched the node off, so both are checked
    // afterwards. A disabled component is still woken but gets no OnEnable; enableCalled_
    // remembers whether an OnDisable is owed.
    if (c->enabled_ && !c->enableCalled_ && c->node_ && c->node_->activeInHierarchy_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

void Node::DeactivateComponent(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    // Outside the check above, so routines are also stopped for a component that had no OnEnable.
    if (Runtime* runtime = Runtime::Alive()) runtime->StopRoutinesOf(c);
}

void Node::Attach(std::shared_ptr<Component> component) {
    component->node_ = this;
    components_.push_back(component);
    component->Interfaces();  // recorded once, here, for the per-frame paths
    // Marks the cached mask as stale, so ComponentMask gathers the bits again.
    maskGeneration_ = ~0u;
    Runtime::NoteHierarchyChange();
    // On an inactive node Awake waits until the node becomes active.
    if (activeInHierarchy_) ActivateComponent(component.get());
}

void Node::DetachComponentNow(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    // Keeps the component alive past the erase for the writes below.
    auto keep = *it;
    components_.erase(it);
    maskGeneration_ = ~0u;
    Runtime::NoteHierarchyChange();
    keep->node_ = nullptr;
    keep->dead_ = true;
}

// ---- transform

Vec2 Node::Size() const {
    if (anchorMin_ == anchorMax_ || !parent_) return sizeDelta_;
    Vec2 parentSize = parent_->Size();
    // Under a parent 400 wide, anchors 0.25 and 0.75 with a delta of 20 give 400 * 0.5 + 20 = 220.
    // An axis whose two anchors are equal takes nothing from the parent.
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

void Node::SetSize(Vec2 size) {
    if (anchorMin_ == anchorMax_ || !parent_) {
        sizeDelta_ = size;
        return;
    }
    Vec2 parentSize = parent_->Size();
    // The inverse of Size: asking for 220 in that example stores 220 - 200 = 20, and the node
    // still stretches with its parent.
    sizeDelta_ = {size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)};
}

Rect Node::LocalRect() const {
    Vec2 s = Size();
    // A 100 by 40 node with a centred pivot gives (-50, -20, 100, 40).
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 Node::AnchoredPosition() const {
    if (!parent_) return localPosition_.XY();
    Rect pr = parent_->LocalRect();
    // The reference point lies between the anchors at the pivot's fraction. In a parent 200 wide
    // with a centred pivot, anchors at 0 put it at x = -100, so a local x of -70 reads as 30.
    Vec2 ref{pr.x + pr.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
             pr.y + pr.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return localPosition_.XY() - ref;
}

void Node::SetAnchoredPosition(Vec2 p) {
    // Shifting by the gap between wanted and current makes the reference point cancel out; z is
    // untouched.
    Vec2 current = AnchoredPosition();
    localPosition_.x += p.x - current.x;
    localPosition_.y += p.y - current.y;
}

Affine2D Node::LocalMatrix() const {
    // Rotations change far less often than matrices are asked for: the sine and cosine are kept
    // for the last angle (the same arithmetic as Affine2D::Trs).
    // Compared bit for bit: -0 and NaN angles get exactly what Trs would give them.
    if (std::bit_cast<uint32_t>(localRotation_) != std::bit_cast<uint32_t>(trigDegrees_)) {
        const float rad = localRotation_ * 3.14159265358979323846f / 180.0f;
        trigCos_ = std::cos(rad);
        trigSin_ = std::sin(rad);
        trigDegrees_ = localRotation_;
    }
    const float cs = trigCos_, sn = trigSin_;
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
            cs * localScale_.y, localPosition_.x,   localPosition_.y};
}

Affine2D Node::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Parents multiply from the left, nearest first, so the topmost transform is applied last.
    for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
    return m;
}

Vec3 Node::WorldPosition() const {
    Affine2D m = WorldMatrix();
    // z takes no part in the parents' transforms: it is the local value, and SetWorldPosition
    // stores it the same way.
    return {m.tx, m.ty, localPosition_.z};
}

void Node::SetWorldPosition(Vec3 p) {
    Vec2 local = parent_ ? parent_->InverseTransformPoint(p.XY()) : p.XY();
    localPosition_ = {local.x, local.y, p.z};
}

Vec2 Node::LossyScale() const {
    Affine2D m = WorldMatrix();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    // sx is a length and cannot be negative, so a mirror on either axis shows as a negative y
    // scale.
    float sy = sx != 0 ? (m.a * m.d - m.b * m.c) / sx : 0;
    return {sx, sy};
}

float Node::WorldRotation() const {
    Affine2D m = WorldMatrix();
    return std::atan2(m.b, m.a) * 180.0f / 3.14159265358979323846f;
}

Rect Node::RelativeBounds(const Node* space) const {
    Affine2D toSpace = (space ? space->WorldMatrix().Inverse() : Affine2D{});
    // Inverted bounds, so the first corner replaces all four. This node is visited even when
    // inactive.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    auto visit = [&](auto& self, const Node* n) -> void {
        Affine2D m = toSpace * n->WorldMatrix();
        Rect r = n->LocalRect();
        const Vec2 corners[] = {
            {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
        // Rotation can make any corner the extreme one, so all four are mapped.
        for (Vec2 c : corners) {
            Vec2 p = m.Apply(c);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        for (auto& child : n->children_)
            if (child->activeSelf_) self(self, child.get());
    };
    visit(visit, this);
    return {minX, minY, maxX - minX, maxY - minY};
}

// ---- lifetime

void Node::Destroy(Node* node) {
    if (!node || node->destroyed_ || node->isRuntimeRoot_) return;
    // Set at once, so a second Destroy does nothing and Find already skips the node while it waits
    // in the queue.
    node->destroyed_ = true;
    Runtime::NoteSceneChange();
    if (node->runtime_)
        node->runtime_->QueueDestroy(node->shared_from_this());
    else
        node->DestroyNow();
}

void Node::DestroyNow() {
    auto self = shared_from_this();
    destroyed_ = true;
    Runtime::NoteSceneChange();
    // Disabling and OnDestroy come first, while the parent and runtime are still linked. The
    // subtree is then unlinked, loses its runtime and is marked dead last, so handles still
    // resolve inside those hooks.
    if (activeInHierarchy_) PropagateState(false, runtime_);
    CallOnDestroyTree();
    RemoveFromParent();
    PropagateState(false, nullptr);
    MarkDeadTree();
}

void Node::MarkDeadTree() {
    dead_ = true;
    Runtime::NoteHierarchyChange();
    for (auto& c : components_) {
        c->destroyed_ = true;
        c->dead_ = true;
    }
    for (auto& child : children_) child->MarkDeadTree();
}

void Node::CallOnDestroyTree() {
    for (size_t i = 0; i < children_.size(); ++i) {
        auto child = children_[i];
        // Children go first, so a parent's OnDestroy runs after theirs.
        child->CallOnDestroyTree();
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        if (Runtime* runtime = Runtime::Alive()) runtime->StopRoutinesOf(c.get());
        // A component that was not woken gets no OnDestroy. The flag is set before the call, so a
        // repeated pass skips it.
        if (c->awoken_ && !c->onDestroyCalled_) {
            c->onDestroyCalled_ = true;
            c->destroyed_ = true;
            Runtime::NoteHierarchyChange();
            c->OnDestroy();
        }
    }
}

std::shared_ptr<Node> Node::CopyTree(const Node& original, RefMap& map) {
    auto copy = Create(original.name_);
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition_ = original.localPosition_;
    copy->localScale_ = original.localScale_;
    copy->localRotation_ = original.localRotation_;
    copy->pivot_ = original.pivot_;
    copy->anchorMin_ = original.anchorMin_;
    copy->anchorMax_ = original.anchorMax_;
    copy->sizeDelta_ = original.sizeDelta_;
    map.AddNode(&original, copy);
    for (auto& c : original.components_) {
        if (c->destroyed_) continue;
        auto clone = c->Clone();
        // A component whose Clone returns null is left out of the copy.
        if (!clone) continue;
        clone->node_ = copy.get();
        copy->components_.push_back(clone);
        map.AddComponent(c.get(), clone);
    }
    for (auto& child : original.children_) {
        if (child->destroyed_) continue;
        auto childCopy = CopyTree(*child, map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(childCopy);
    }
    return copy;
}

std::shared_ptr<Node> Node::Instantiate(const Node& original) {
    RefMap map;
    auto copy = CopyTree(original, map);
    // A second pass, because a component may refer to a node copied after it; the map is complete
    // once the whole tree has been copied.
    auto remap = [&](auto& self, Node* n) -> void {
        for (auto& c : n->components_) c->RemapRefs(map);
        for (auto& child : n->children_) self(self, child.get());
    };
    remap(remap, copy.get());
    return copy;
}

Node* Node::Instantiate(const Node& original, Node* parent, bool keepWorld) {
    auto copy = Instantiate(original);
    // Placement may wake the components, so it comes after their references have been remapped.
    copy->SetParent(parent, keepWorld);
    return copy.get();  // owned by the parent now
}

}  // namespace engine
