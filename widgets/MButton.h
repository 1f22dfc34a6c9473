#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/CallbackList.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

// The button of every dialog and screen: reports click, press and release with itself, plays
// a click sound, gives click feedback, can grow while pressed, shows a disabled look, and
// hands presses on to a scroll view behind it so a drag that starts on it still scrolls.
class MButton : public engine::ComponentOf<MButton>,
                public engine::IPointerClickHandler,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::ICancelHandler {
public:
    enum class Transition { None = 0, Image = 1, Press1 = 2, Press2 = 3, Press3 = 4 };

    bool m_interactable = true;
    bool m_touchAni = false;
    float m_TADelay = 0.2f;
    float m_TAScale = 0.1f;
    bool bPlaySound = true;
    std::string sSoundName = "button";
    int nTag = 0;
    std::any param;
    engine::Vec3 _defaultPos;
    engine::Vec3 _defaultScale{1, 1, 1};
    float _defaultEuler = 0;
    std::shared_ptr<engine::Sprite> spNormal;
    std::shared_ptr<engine::Sprite> spDisabled;
    engine::Handle<engine::Graphic> m_graphic;
    engine::CallbackList<MButton*> onClick;
    engine::CallbackList<MButton*> onDown;
    engine::CallbackList<MButton*> onUp;
    Transition m_Transition = Transition::None;
    // The nearest ancestor that also takes presses (a scroll view).
    engine::Handle<engine::Component> anotherPointDown;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    bool touchani() const { return m_touchAni; }
    Transition transition() const { return m_Transition; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnCancel(engine::PointerEventData& e) override;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyDisabledLook();
    void ClickFeedback();
    void Release();
    bool pressGrown_ = false;
};
