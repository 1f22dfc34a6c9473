#include "engine/input/EventSystem.h"

#include <SDL.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

const CanvasGroup* ActiveGroup(const Node& node) {
    auto* group = node.GetComponent<CanvasGroup>();
    return group && group->Enabled() ? group : nullptr;
}

bool HasActiveMask(const Node& node) {
    auto* mask = node.GetComponent<RectMask2D>();
    return mask && mask->Enabled();
}

// Walks the tree in the reverse of the drawing order (children last to first, then the node
// itself), so the first hit met is the topmost graphic. `emit` returns true to stop.
template <class Emit>
bool VisitHits(const Node& node, const Affine2D& parentWorld, bool blocks, Vec2 point, Emit& emit) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return false;
    Affine2D world = parentWorld * node.LocalMatrix();
    // A collapsed node (scale 0, as at the start of a pop-in) shows nothing, nor does its subtree.
    if (world.a * world.d - world.b * world.c == 0) return false;
    if (const CanvasGroup* group = ActiveGroup(node))
        blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    Vec2 local = world.Inverse().Apply(point);
    if (HasActiveMask(node) && !node.LocalRect().Contains(local)) return false;

    const auto& children = node.Children();
    for (size_t i = children.size(); i-- > 0;)
        if (VisitHits(*children[i], world, blocks, point, emit)) return true;

    // A group that does not block raycasts only makes its own subtree transparent; a group
    // below it may turn blocking back on when it ignores its parents.
    if (!blocks) return false;
    const auto& components = node.Components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        if (graphic->HitTestLocal(local) && emit(graphic)) return true;
    }
    return false;
}

}  // namespace

EventSystem::EventSystem() {
    // Mouse motion is applied once per frame, before anything reads the pointer.
    hookId_ = Runtime::Instance().AddHook(
        Runtime::Phase::PreUpdate,
        [this] {
            FlushPendingMove();
            UpdateHover();
        },
        -1000);
}

EventSystem::~EventSystem() {
    Runtime::Instance().RemoveHook(hookId_);
}

bool EventSystem::GroupsAllowInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (const CanvasGroup* group = ActiveGroup(*n)) {
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) break;
        }
    }
    return true;
}

bool EventSystem::CanReceive(const Node* node, bool requireInteractable) {
    if (!node || !node->IsInScene() || !node->ActiveInHierarchy() || node->IsDestroyedInHierarchy())
        return false;
    return !requireInteractable || GroupsAllowInteraction(*node);
}

Graphic* EventSystem::Raycast(Vec2 position) const {
    Graphic* hit = nullptr;
    auto first = [&hit](Graphic* g) {
        hit = g;
        return true;
    };
    VisitHits(*Runtime::Instance().Root(), Affine2D{}, true, position, first);
    return hit;
}

void EventSystem::RaycastAll(Vec2 position, std::vector<Graphic*>& out) const {
    out.clear();
    auto all = [&out](Graphic* g) {
        out.push_back(g);
        return false;
    };
    VisitHits(*Runtime::Instance().Root(), Affine2D{}, true, position, all);
}

Node* EventSystem::RaycastNode(Vec2 position) const {
    Graphic* hit = Raycast(position);
    return hit ? hit->GetNode() : nullptr;
}

void EventSystem::PointerDown(Vec2 position) {
    // A second press without a release (a lost button-up) ends the first one quietly.
    if (down_) CancelPointer();
    lastClick_.Reset();

    data_.position = position;
    data_.pressPosition = position;
    data_.delta = {};
    data_.scrollDelta = {};
    data_.dragging = false;
    data_.eligibleForClick = true;
    data_.useDragThreshold = true;
    data_.used = false;

    Node* hit = RaycastNode(position);
    data_.pointerCurrentRaycast = hit;
    data_.pointerPressRaycast = hit;
    Node* press = GetEventHandler<IPointerDownHandler>(hit);
    Node* click = GetEventHandler<IPointerClickHandler>(hit);
    Node* drag = GetEventHandler<IDragHandler>(hit);
    // Without a pointer-down handler the click handler holds the press, so it is the one
    // that hears the release.
    data_.pointerPress = press ? press : click;
    data_.pointerClick = click;
    data_.pointerDrag = drag;
    down_ = true;
    uint64_t id = ++pressId_;

    if (press) {
        Execute<IPointerDownHandler>(press, data_, &IPointerDownHandler::OnPointerDown);
        if (id != pressId_) return;
    }
    if (Node* d = data_.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(d, data_,
                                                 &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

bool EventSystem::ShouldStartDrag() const {
    if (!data_.useDragThreshold) return true;
    Vec2 moved = data_.position - data_.pressPosition;
    return moved.x * moved.x + moved.y * moved.y > kDragThreshold * kDragThreshold;
}

void EventSystem::PointerMove(Vec2 position) {
    data_.delta = position - data_.position;
    data_.position = position;
    // Only a held pointer needs to know what lies under it: no hover effects, no idle raycasts.
    if (!down_) return;
    data_.pointerCurrentRaycast = RaycastNode(position);
    if (data_.delta == Vec2{}) return;

    Node* drag = data_.pointerDrag.Get();
    if (!drag || drag->IsDestroyedInHierarchy()) return;
    uint64_t id = pressId_;
    if (!data_.dragging && ShouldStartDrag()) {
        Execute<IBeginDragHandler>(drag, data_, &IBeginDragHandler::OnBeginDrag);
        if (id != pressId_) return;
        data_.dragging = true;
        data_.eligibleForClick = false;
        // The drag takes the press away from a button it started on.
        Node* press = data_.pointerPress.Get();
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, data_, &IPointerUpHandler::OnPointerUp);
            if (id != pressId_) return;
            data_.pointerPress.Reset();
        }
    }
    if (data_.dragging) Execute<IDragHandler>(drag, data_, &IDragHandler::OnDrag);
}

void EventSystem::PointerUp(Vec2 position) {
    if (!down_) return;
    if (position == data_.position) {
        data_.pointerCurrentRaycast = RaycastNode(position);
    } else {
        uint64_t id = pressId_;
        PointerMove(position);
        if (id != pressId_ || !down_) return;
    }
    Release(false);
}

void EventSystem::CancelPointer() {
    hasPendingMove_ = false;
    if (down_) Release(true);
}

void EventSystem::Release(bool cancelled) {
    // Cleared before any handler runs, so a handler that cancels or presses again starts
    // from a released pointer.
    down_ = false;
    uint64_t id = ++pressId_;
    if (Node* press = data_.pointerPress.Get()) {
        if (cancelled)
            Execute<ICancelHandler>(press, data_, &ICancelHandler::OnCancel);
        else
            Execute<IPointerUpHandler>(press, data_, &IPointerUpHandler::OnPointerUp);
        if (id != pressId_) return;
    }
    if (!cancelled && data_.eligibleForClick) {
        Node* over = GetEventHandler<IPointerClickHandler>(data_.pointerCurrentRaycast.Get());
        if (over && data_.pointerClick == over) {
            if (Execute<IPointerClickHandler>(over, data_, &IPointerClickHandler::OnPointerClick))
                lastClick_ = over;
            if (id != pressId_) return;
        }
    }
    data_.eligibleForClick = false;
    data_.pointerPress.Reset();
    data_.pointerClick.Reset();
    Node* drag = data_.pointerDrag.Get();
    if (drag && data_.dragging) {
        Execute<IEndDragHandler>(drag, data_, &IEndDragHandler::OnEndDrag);
        if (id != pressId_) return;
    }
    data_.dragging = false;
    data_.pointerDrag.Reset();
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    Input::AddWheel(delta);
    // A held pointer keeps its own position so that drag deltas stay continuous.
    if (!down_) data_.position = position;
    Node* hit = RaycastNode(position);
    data_.pointerCurrentRaycast = hit;
    Node* handler = GetEventHandler<IScrollHandler>(hit);
    if (!handler) return;
    data_.scrollDelta = delta;
    Execute<IScrollHandler>(handler, data_, &IScrollHandler::OnScroll);
    data_.scrollDelta = {};
}

bool EventSystem::ClickNode(Node* target) {
    if (!target || down_ || !CanReceive(target)) return false;
    const Vec2 centre = target->TransformPoint(target->LocalRect().Center());
    if (GetEventHandler<IPointerClickHandler>(RaycastNode(centre)) != target) return false;
    // The mouse stays where it is: the synthetic press must not move the hover.
    const Vec2 mouse = data_.position;
    hasPendingMove_ = false;
    PointerDown(centre);
    PointerUp(centre);
    data_.position = mouse;
    return LastClickTarget() == target;
}

void EventSystem::UpdateHover() {
    if (!hasMouse_ || down_) {
        hover_.Reset();
        return;
    }
    Node* over = GetEventHandler<IPointerClickHandler>(RaycastNode(data_.position));
    if (over)
        if (auto* button = over->GetComponent<Button>(); button && !button->IsInteractable()) over = nullptr;
    hover_ = over;
}

void EventSystem::FlushPendingMove() {
    if (!hasPendingMove_) return;
    hasPendingMove_ = false;
    PointerMove(pendingMove_);
}

namespace {

// SDL reports mouse positions in window coordinates, which differ from the renderer's pixels
// on a high-density display.
Vec2 WindowToCanvas(uint32_t windowId, int x, int y) {
    Vec2 pixel{static_cast<float>(x), static_cast<float>(y)};
    Vec2 pixels = Screen::WindowPixels();
    if (SDL_Window* window = pixels.x > 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0)
            pixel = {pixel.x * pixels.x / static_cast<float>(w), pixel.y * pixels.y / static_cast<float>(h)};
    }
    return Screen::PixelToCanvas(pixel);
}

}  // namespace

void EventSystem::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            hasMouse_ = true;
            pendingMove_ = WindowToCanvas(event.motion.windowID, event.motion.x, event.motion.y);
            hasPendingMove_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            hasPendingMove_ = false;  // the press carries its own position
            PointerDown(WindowToCanvas(event.button.windowID, event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            FlushPendingMove();
            PointerUp(WindowToCanvas(event.button.windowID, event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            FlushPendingMove();
            Vec2 delta{event.wheel.preciseX, event.wheel.preciseY};
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = delta * -1.0f;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            Vec2 at = WindowToCanvas(event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY);
#else
            Vec2 at = data_.position;
#endif
            Scroll(at, delta);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelPointer();
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) hasMouse_ = false;
            break;
        default:
            break;
    }
}

}  // namespace engine
