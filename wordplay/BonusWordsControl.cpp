/*
 * Keeps two figures in step: the list of bonus words found in one level, and the running count in
 * the player's properties that drives the label, slider and effect. Init has to run before
 * AddWord, since it sets the storage key and loads the list that new words are tested against.
 * AddWord saves at once but redraws later through UpdateSelf, which also answers the
 * "UpdateBonusWords" event.
 */
#include "wordplay/BonusWordsControl.h"

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/StorageMgr.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"
#include "wordplay/BonusWordDialog.h"

std::string BonusWordsControl::StorageKey(int level) {
    return "WordStorage" + std::to_string(level);
}

int BonusWordsControl::Requirement() {
    return Global::bFirstClaimBonusWord() ? kRequirement : kFirstRequirement;
}

void BonusWordsControl::RemapRefs(const engine::RefMap& map) {
    map.Remap(textCount);
    map.Remap(imgSlider);
    map.Remap(anim);
}

void BonusWordsControl::Awake() {
    DispatcherMgr::On("UpdateBonusWords", this, &BonusWordsControl::UpdateSelf);
}

void BonusWordsControl::Init() {
    kStorageEnum = StorageKey(Global::nCurLevel());
    ltWords = StorageMgr::GetObject<std::vector<std::string>>(kStorageEnum, "[]");
    UpdateSelf();
}

void BonusWordsControl::UpdateSelf() {
    const int count = Global::pProp().bonusWord;
    const int requirement = Requirement();
    if (engine::Text* text = textCount.Get()) text->SetText(std::to_string(count));
    if (engine::Image* slider = imgSlider.Get()) {
        // The count can pass the goal, hence the clamp: 5 words of 10 fill half the slider, 12 of
        // 10 fill it completely.
        slider->fillAmount =
            std::clamp(static_cast<float>(count) / static_cast<float>(requirement), 0.0f, 1.0f);
        slider->MarkDirty();
    }
    if (engine::Node* effect = anim.Get()) effect->SetActive(count >= requirement);
}

bool BonusWordsControl::AddWord(const std::string& word) {
    // The comparison is exact, so "Cat" and "cat" would count as two words; callers need to pass
    // one consistent spelling.
    if (std::find(ltWords.begin(), ltWords.end(), word) != ltWords.end()) return false;
    ltWords.push_back(word);
    // The level's list and the count go together: a word is found for both or for neither.
    engine::PlayerPrefs::RunInTransaction([&] {
        StorageMgr::SetObject(kStorageEnum, ltWords);
        Global::pProp().ModifyBonusWord(1);
    });
    if (Global::pCurLevel()) ++Global::pCurLevel()->nFindBonusWordCount;
    // The counter may be destroyed within the half second, so the delayed step holds a handle and
    // does nothing once that gives null.
    engine::Handle<BonusWordsControl> self(this);
    TweenMgr::DelayCall(0.5f, [self] {
        BonusWordsControl* counter = self.Get();
        if (!counter) return;
        TweenMgr::ScaleMaxToMin(counter->GetNode(), 1.2f, 1, 0.1f);
        counter->UpdateSelf();
    });
    return true;
}

void BonusWordsControl::ClickWordStorage() {
    DispatcherMgr::Emit("TutorialsTouchButton");
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("button");
    auto* dialog = LoadMgr::LoadRes<BonusWordDialog>("Prefab/BonusWordDialog");
    if (!dialog) return;
    if (SceneMgr::tfMainRoot()) dialog->GetNode()->SetParent(SceneMgr::tfMainRoot().Get(), false);
    dialog->Show(ltWords);
}
