#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"

class MButton;

// The result of a won normal level ("Prefab/WinDialog", named "WinDialog"). Winning the newest
// level advances and saves the highest level, steps the chest and theme bars on by one level,
// hands out a chest or theme through the reward dialog when a bar fills, and decides whether
// the map opens the next level by itself. Its buttons lead to the next level in the same scene
// or back to the map.
class WinDialog : public engine::ComponentOf<WinDialog, DialogBase> {
public:
    int32_t nGiftRewardGold = 200;
    // Children "Text" and "BtnNextLevel_eff".
    engine::Handle<engine::Node> tfBtnNextLevel;
    // Back to the map.
    engine::Handle<engine::Node> tfBtnReward;
    // Holds the bars "ImageGiftPack" (chest) and "ImageTheme"; each has "ImageSilder" (the
    // fill), "Text" and the icon "ImageIco" with "ImageHint" and "complete_eff".
    engine::Handle<engine::CanvasGroup> cgroupReward;
    // Still true after the bars when neither a chest nor a theme was earned by this win.
    bool bNextShow = true;

    void Show();
    // Set up a bar for the level just won; true when this win fills it. nMax is -1 when the bar
    // has no target left (it is hidden).
    bool SetGiftPack(engine::Image*& img, engine::Text*& tex, int& va, int& nMax);
    bool SetTheme(engine::Image*& img, engine::Text*& tex, int& va, int& nMax, int& index);
    // Step a bar on by one level, grant its reward when it is full, then `cback` (once the
    // reward dialog has closed, if one opened).
    void _giftPackAnim(engine::Image* img, engine::Text* tex, int va, int nMax, std::function<void()> cback);
    void _themeAnim(engine::Image* img, engine::Text* tex, int va, int nMax, int index,
                    std::function<void()> cback);
    // Whether this win has just unlocked the daily challenge.
    bool CheckUnlockDailyChallenge();
    void ShowBtnNextLevel();

    void ClickBtnNextLevel(MButton* button);
    void ClickBtnReward(MButton* button);
    // Press and release of a bar icon: its tooltip shows while it is held.
    void ClickBtnSignDown(MButton* button);
    void ClickBtnSignUp(MButton* button);

    void RemapRefs(const engine::RefMap& map) override;

private:
    // After both bars: the daily-challenge check, the auto-open decision, the next button.
    void Finish();
    engine::Node* Bar(const char* name) const;
    void BindTooltip(engine::Node* bar);
    void AnimateBar(engine::Image* img, engine::Text* tex, int va, int nMax, std::function<void()> onFull,
                    std::function<void()> cback);

    bool bClosing_ = false;
};
