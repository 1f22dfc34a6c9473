/*
 * Declares a dialog whose owner sets the callbacks, calls Show with the content, and is answered
 * through the callback of the button clicked.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"

class MButton;

// A message with a title and a picture.
class MsgPicBoxDialog : public engine::ComponentOf<MsgPicBoxDialog, DialogBase> {
public:
    engine::Handle<engine::Text> textMsg;
    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Node> tfBtnClose;
    engine::Handle<engine::Node> tfBtnSure;
    // Show leaves both callbacks alone, so one set for an earlier message stays in force until it
    // is replaced.
    std::function<void()> func_callback_sure;
    std::function<void()> func_callback_close;

    void Show(const std::string& msg, const std::string& s_title,
              std::shared_ptr<engine::Sprite> sprite = nullptr);
    void ClickSure(MButton* button);
    void ClickClose(MButton* button);

    void RemapRefs(const engine::RefMap& map) override;
};
