/*
 * Delays mask setup from creation to Start, so fMaskAlpha can be set between.
 */
#include "foundation/DialogShow.h"

#include "foundation/AudioMgr.h"

void DialogShow::Start() {
    if (fMaskAlpha != 0) CreateMaskLayer();
    Open(nullptr);
}

void DialogShow::Close() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("button");
    DialogBase::Close(nullptr);
}
