#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"

class MButton;

// The message box. With a title it is the advert variant (advert and close buttons), which
// stays open after its confirm action; without one it has a single confirm button.
class MsgBoxDialog : public engine::ComponentOf<MsgBoxDialog, DialogBase> {
public:
    engine::Handle<engine::Text> textMsg;
    engine::Handle<engine::Text> textAds;
    engine::Handle<engine::Node> tfBtnClose;
    engine::Handle<engine::Node> tfBtnSure;
    engine::Handle<engine::Node> tfBtnAdv;
    std::function<void()> func_callback_sure;
    std::function<void()> func_callback_close;

    void Show(const std::string& msg, const std::string& s_title);
    void ClickSure(MButton* button);
    void ClickClose(MButton* button);

    void RemapRefs(const engine::RefMap& map) override;
};
