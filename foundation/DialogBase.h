#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

// Base of every dialog: a dark full-screen mask behind a panel that pops in and out.
// The dialog's top object carries the mask picture; `tfRoot` is the panel.
class DialogBase : public engine::Component {
public:
    engine::Handle<engine::Image> imgMask;
    engine::Handle<engine::Node> tfRoot;
    engine::Vec3 vecOrign;
    float fMaskAlpha = 0.6f;
    // What Enter and Esc press while this is the top dialog; Esc falls back on the dialog's
    // "BtnClose".
    engine::Handle<engine::Node> tfKeyDefault;
    engine::Handle<engine::Node> tfKeyCancel;

    // The picture on the dialog's own object becomes the mask (a black one is added if
    // there is none).
    void CreateMaskLayer();
    void SetMaskLayer(engine::Image* image);
    void ShowMask();
    void HideMask();
    // Pops the panel in; `callback` runs when the pop-in ends.
    void Open(std::function<void()> callback = nullptr);
    // Pops the panel out, runs `callback`, then destroys the dialog.
    void Close(std::function<void()> callback = nullptr);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    // The creation step, run when the dialog object is created (Awake).
    virtual void OnCreate() { CreateMaskLayer(); }
    void Awake() override { OnCreate(); }
};
