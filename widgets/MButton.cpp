/*
 * Turns pointer events into button callbacks, with optional sound, click animation and growth
 * while pressed. Awake finds the graphic and the ancestor that shares presses, and Start records
 * the resting placement that click feedback returns to. Press and release change the scale by
 * equal and opposite amounts, and pressGrown_ remembers whether there is growth to undo. An up and
 * a cancel both end in the same release step.
 */
#include "widgets/MButton.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"

void MButton::Awake() {
    m_graphic = GetNode()->GetComponent<engine::Graphic>();
    // The search goes upwards and stops at the first match; a handler that is already set is kept
    // and no search is made.
    for (engine::Node* n = GetNode()->Parent(); n && !anotherPointDown; n = n->Parent()) {
        for (auto& c : n->Components()) {
            if (dynamic_cast<engine::IPointerDownHandler*>(c.get())) {
                anotherPointDown = c.get();
                break;
            }
        }
    }
    SetInteractable(m_interactable);
}

// Click feedback puts the node back here, so code that moves or rescales a button with a Press
// transition later must update these fields too.
void MButton::Start() {
    _defaultPos = GetNode()->LocalPosition();
    _defaultScale = GetNode()->LocalScale();
    _defaultEuler = GetNode()->LocalRotation();
}

void MButton::RemapRefs(const engine::RefMap& map) {
    map.Remap(m_graphic);
    map.Remap(anotherPointDown);
}

void MButton::SetInteractable(bool value) {
    m_interactable = value;
    if (engine::Graphic* g = m_graphic.Get()) g->raycastTarget = value;
    ApplyDisabledLook();
}

void MButton::ApplyDisabledLook() {
    if (m_Transition != Transition::Image) return;
    if (auto* image = GetNode()->GetComponent<engine::Image>())
        image->SetSprite(m_interactable ? spNormal : spDisabled);
}

// Without a listener a click is silent: no tutorial event, sound or animation. The listeners run
// last, so nothing here touches the button after them.
void MButton::OnPointerClick(engine::PointerEventData&) {
    if (onClick.Empty() || !m_interactable) return;
    DispatcherMgr::Emit("TutorialsTouchButton");
    if (bPlaySound)
        if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(sSoundName);
    ClickFeedback();
    onClick.Invoke(this);
}

void MButton::ClickFeedback() {
    if (m_Transition == Transition::None || m_Transition == Transition::Image) return;
    engine::Node* node = GetNode();
    // Restart from the remembered placement so repeated clicks never drift.
    engine::Tweens::KillByTarget(node);
    // The growth tween has just been killed and the scale is reset below, so a release that still
    // follows must not shrink the node under its resting size.
    pressGrown_ = false;
    node->SetLocalPosition(_defaultPos);
    node->SetLocalScale(_defaultScale);
    node->SetLocalRotation(_defaultEuler);
    switch (m_Transition) {
        case Transition::Press1:
            engine::Tweens::PunchScale(node, {-0.2f, -0.2f, 0}, 0.4f, 12, 0.5f);
            break;
        case Transition::Press2:
            engine::Tweens::PunchScale(node, {-0.2f, 0, 0}, 0.4f, 12, 0.5f);
            break;
        case Transition::Press3:
            engine::Tweens::PunchPosition(node, {0, 20, 0}, 0.2f, 4, 0.5f);
            break;
        default:
            break;
    }
}

void MButton::OnPointerDown(engine::PointerEventData& e) {
    if (m_interactable) {
        if (m_touchAni) {
            engine::Tweens::BlendableScaleBy(GetNode(), {m_TAScale, m_TAScale, m_TAScale}, m_TADelay);
            pressGrown_ = true;
        }
        onDown.Invoke(this);
    }
    // The ancestor gets the press even when this button is not interactable.
    if (auto* handler = dynamic_cast<engine::IPointerDownHandler*>(anotherPointDown.Get()))
        handler->OnPointerDown(e);
}

void MButton::Release() {
    if (!m_interactable) return;
    // Shrink back only what the press grew, so press and release always cancel out.
    if (m_touchAni && pressGrown_) {
        engine::Tweens::BlendableScaleBy(GetNode(), {-m_TAScale, -m_TAScale, -m_TAScale}, m_TADelay);
        pressGrown_ = false;
    }
    onUp.Invoke(this);
}

void MButton::OnPointerUp(engine::PointerEventData&) {
    Release();
}

void MButton::OnCancel(engine::PointerEventData&) {
    Release();
}
