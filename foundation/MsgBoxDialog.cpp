#include "foundation/MsgBoxDialog.h"

void MsgBoxDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(textMsg);
    map.Remap(textAds);
    map.Remap(tfBtnClose);
    map.Remap(tfBtnSure);
    map.Remap(tfBtnAdv);
}

void MsgBoxDialog::Show(const std::string& msg, const std::string& s_title) {
    Open(nullptr);
    if (engine::Text* t = textMsg.Get()) t->SetText(msg);
    bool advert = !s_title.empty();
    if (engine::Text* ads = textAds.Get()) {
        ads->SetText(s_title);
        ads->GetNode()->SetActive(advert);
    }
    if (engine::Node* n = tfBtnAdv.Get()) n->SetActive(advert);
    if (engine::Node* n = tfBtnClose.Get()) n->SetActive(advert);
    if (engine::Node* n = tfBtnSure.Get()) n->SetActive(!advert);
    // Enter presses the answer shown: OK, or the advert's WATCH.
    tfKeyDefault = advert ? tfBtnAdv : tfBtnSure;
}

void MsgBoxDialog::ClickSure(MButton*) {
    if (func_callback_sure) func_callback_sure();
    engine::Text* ads = textAds.Get();
    bool advert = ads && ads->GetNode()->ActiveSelf();
    // The advert variant stays open: its caller closes it when the advert is done.
    if (!advert) Close(nullptr);
}

void MsgBoxDialog::ClickClose(MButton*) {
    Close(func_callback_close);
}
