/*
 * Shows a level's number and title and reports the player's choice through playCallback. Both
 * buttons share bClosing_, so the first accepted tap on either one decides and the callback runs
 * at most once per dialog.
 */
#include "map/LvDialog.h"

#include <algorithm>
#include <string>

#include "foundation/AudioMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

void LvDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(lvText);
    map.Remap(txtMsg);
}

void LvDialog::Show(int level) {
    const int last = static_cast<int>(Global::ltLevels().size());
    // With 10 levels, 0 becomes 1 and 14 becomes 10. An empty list still gives 1, which is why the
    // title below is checked against last again.
    cLv = std::max(1, std::min(level, last));
    if (engine::Text* text = lvText.Get()) text->SetText("Level " + std::to_string(cLv));
    if (engine::Text* text = txtMsg.Get())
        text->SetText(cLv <= last ? Global::ltLevels()[static_cast<size_t>(cLv - 1)].title : std::string());
    Open(nullptr);
}

void LvDialog::ClickPlay(MButton* button) {
    // A second tap while the dialog pops out must not start the level twice.
    if (bClosing_) return;
    bClosing_ = true;
    if (button) button->SetInteractable(false);
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("button");
    // cLv counts from 1 and the current level from 0; it is stored first because the click event
    // below reads it.
    Global::nCurLevel() = cLv - 1;
    AttributionEvents::GameStartFirstdayPlay();
    AnalyticsEvents::LevelClick(Global::nCurLevel(), Global::bFirstLogin(), Global::bFirstDay());
    if (playCallback) playCallback(true);
    Close(nullptr);
}

void LvDialog::ClickClose(MButton* button) {
    if (bClosing_) return;
    bClosing_ = true;
    if (button) button->SetInteractable(false);
    if (playCallback) playCallback(false);
    Close(nullptr);
}
