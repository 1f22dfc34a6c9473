/*
 * Fills and opens a picture message box, then routes its two buttons to the callbacks its owner
 * set.
 */
#include "foundation/MsgPicBoxDialog.h"

void MsgPicBoxDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(textMsg);
    map.Remap(textTitle);
    map.Remap(image);
    map.Remap(tfBtnClose);
    map.Remap(tfBtnSure);
}

void MsgPicBoxDialog::Show(const std::string& msg, const std::string& s_title,
                           std::shared_ptr<engine::Sprite> sprite) {
    Open(nullptr);
    if (engine::Text* t = textMsg.Get()) t->SetText(msg);
    if (engine::Text* t = textTitle.Get()) t->SetText(s_title);
    // Without a sprite the image keeps the picture it already had.
    if (sprite)
        if (engine::Image* i = image.Get()) i->SetSprite(std::move(sprite));
}

void MsgPicBoxDialog::ClickSure(MButton*) {
    // The callback runs before the box is closed; ClickClose instead hands its callback to Close.
    if (func_callback_sure) func_callback_sure();
    Close(nullptr);
}

void MsgPicBoxDialog::ClickClose(MButton*) {
    Close(func_callback_close);
}
