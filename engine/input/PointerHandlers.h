#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

// The kinds of pointer event a handler can take.
enum class PointerEventKind {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
    Cancel,
};
inline constexpr int kPointerEventKindCount = static_cast<int>(PointerEventKind::Cancel) + 1;

// Components receive pointer events by also deriving from these interfaces. The event system
// delivers each event to the first node, from the raycast hit upwards, that has a component
// implementing the interface; every such component of that node gets it.
struct IPointerDownHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::PointerDown;
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
// Sent to the node that took the press when the pointer is released, and also when a drag
// handled by another node takes the press away.
struct IPointerUpHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::PointerUp;
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::PointerClick;
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at the press to the node that would take a drag, before the threshold is crossed.
struct IInitializePotentialDragHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::InitializePotentialDrag;
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::BeginDrag;
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::Drag;
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::EndDrag;
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::Scroll;
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// The press was taken away without a release: the pointer was lost (the window lost focus).
// Buttons treat it like a release without a click.
struct ICancelHandler {
    static constexpr PointerEventKind kKind = PointerEventKind::Cancel;
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(PointerEventData& e) = 0;
};

// Optional for a component that implements many handler interfaces but takes only some kinds
// at a time: an event trigger with only a click entry must not take the drag away from the
// scroll view behind it. Kinds it does not want pass on up the hierarchy.
struct IPointerEventFilter {
    virtual ~IPointerEventFilter() = default;
    virtual bool WantsPointerEvent(PointerEventKind kind) const = 0;
};

}  // namespace engine
