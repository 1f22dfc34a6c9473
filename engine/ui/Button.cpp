/*
 * Derives one of three states from pointer events and outside switches, and tints the target
 * graphic to match. Press, release and cancel set pressed_ and call ApplyState, which picks the
 * target colour and either paints it or starts a fade. Update advances that fade and also catches
 * state changes that no event reported. Awake has to find the graphic before OnEnable paints the
 * first state.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Copies settings and listeners only. The cached group pointers belong to the original's
// ancestors, so the copy starts with an empty list and finds its own.
Button::Button(const Button& other)
    : ComponentOf<Button>(other),
      interactable(other.interactable),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      onClick(other.onClick) {}

void Button::RemapRefs(const RefMap& map) {
    map.Remap(targetGraphic);
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction();
}

bool Button::GroupsAllowInteraction() const {
    // The same rule as EventSystem::GroupsAllowInteraction: each node's first group counts
    // while it is enabled, up to a group that ignores its parents.
    if (groupsAt_ != Runtime::HierarchyVersion()) {
        groups_.clear();
        // Nearest group first, starting at the button's own node; the early break on
        // ignoreParentGroups relies on this order. Only pointers are cached, so the groups'
        // switches are read afresh on each call.
        for (const Node* n = GetNode(); n; n = n->Parent())
            if (n->MayHaveComponent<CanvasGroup>())
                if (const auto* group = n->GetComponent<CanvasGroup>()) groups_.push_back(group);
        groupsAt_ = Runtime::HierarchyVersion();
    }
    for (const CanvasGroup* group : groups_) {
        if (!group->Enabled()) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

Button::State Button::CurrentState() const {
    // Disabled wins over a held press, but pressed_ survives it.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState(false);
}

void Button::OnPointerUp(PointerEventData&) {
    // No interactable test here: a press must end even if the button was disabled meanwhile.
    pressed_ = false;
    ApplyState(false);
}

void Button::OnCancel(PointerEventData&) {
    pressed_ = false;
    ApplyState(false);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetNode()->GetComponent<Graphic>();
}

void Button::OnEnable() {
    shownState_ = CurrentState();
    ApplyState(true);
}

void Button::OnDisable() {
    pressed_ = false;
    fading_ = false;
}

void Button::Update() {
    // interactable and the groups may be switched by any code: follow them here.
    if (CurrentState() != shownState_) ApplyState(false);
    if (!fading_ || transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += Time::UnscaledDeltaTime();
    // With a duration of 0.1, 0.05 elapsed gives t = 0.5; a zero duration finishes without
    // dividing.
    float t = colors.fadeDuration > 0 ? fadeElapsed_ / colors.fadeDuration : 1;
    if (t >= 1) fading_ = false;
    // The last step lands exactly on the state's colour.
    graphic->color = fading_ ? Lerp(fadeFrom_, fadeTo_, t) : fadeTo_;
    graphic->MarkDirty();
}

Color Button::StateColor(State state) const {
    switch (state) {
        case State::Pressed:
            return colors.pressedColor;
        case State::Disabled:
            return colors.disabledColor;
        case State::Normal:
        default:
            return colors.normalColor;
    }
}

void Button::ApplyState(bool instant) {
    shownState_ = CurrentState();
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    fadeTo_ = StateColor(shownState_);
    if (instant || colors.fadeDuration <= 0) {
        fading_ = false;
        graphic->color = fadeTo_;
        graphic->MarkDirty();
        return;
    }
    // Starting from the colour on show lets an interrupted fade turn round without a jump.
    fadeFrom_ = graphic->color;
    fadeElapsed_ = 0;
    fading_ = true;
}

}  // namespace engine
