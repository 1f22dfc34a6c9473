#pragma once

#include <cstdint>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/CallbackList.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class CanvasGroup;
class Graphic;

// The plain button: a click (press and release on it without a drag) calls onClick while the
// button is interactable, active and not inside a non-interactable canvas group. It does not
// take drags, so a drag that starts on it goes to the scroll view behind it.
//
// With the colour-tint transition the target graphic's colour shows the state (normal,
// pressed, disabled), fading over fadeDuration of real time. The tint writes the graphic's
// colour, so it is off unless chosen.
class Button : public ComponentOf<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public ICancelHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float fadeDuration = 0.1f;
    };

    bool interactable = true;
    Transition transition = Transition::None;
    ColorBlock colors;
    // The graphic the tint colours; the node's own graphic when left empty.
    Handle<Graphic> targetGraphic;
    CallbackList<> onClick;

    Button() = default;
    Button(const Button& other);

    // interactable, active and enabled, and allowed by the enclosing canvas groups.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    State CurrentState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnCancel(PointerEventData& e) override;

    void RemapRefs(const RefMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Color StateColor(State state) const;
    // Starts the tint towards the current state's colour; at once when `instant`.
    void ApplyState(bool instant);

    // The enclosing groups' answer, read from the groups found above the button; the list is
    // found again only when parents or components change, not per frame.
    bool GroupsAllowInteraction() const;

    mutable std::vector<const CanvasGroup*> groups_;
    mutable uint64_t groupsAt_ = ~uint64_t{0};
    bool pressed_ = false;
    State shownState_ = State::Normal;
    Color fadeFrom_;
    Color fadeTo_;
    float fadeElapsed_ = 0;
    bool fading_ = false;
};

}  // namespace engine
