#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "config/LvType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "map/MapEnterType.h"
#include "wordplay/TutorialsMapTargets.h"

class MButton;
class MapScroll;
class TutorialsControl;

// The controller of the map screen ("MapScene"). It shows the number of the level to play,
// starts levels, runs the row of feature entrances (each hidden until its feature is unlocked,
// revealed once with an animation, the reveal remembered in the save), the flower harvest with
// its button and countdown, and the answer to a level that opens the harvest. On its first
// start it fills the entry loading bar, which completes the switch from the loading screen.
//
// The map screen lives for the whole run: it is parked while a level is played and each
// return runs the steps of becoming active again. The scroll view builds and refreshes the
// shown map itself (MapScroll).
//
// The daily sign-in has no button: it opens by itself at the first start of the screen while a
// reward is due, and on a return only the first time it is unlocked. The gift offer opens by
// itself once, when it starts; afterwards its button counts the offer's time down.
class MapMain : public engine::ComponentOf<MapMain>, public TutorialsMapTargets {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kGameScene = "GameScene";
    static constexpr float kRevealFollowUp = 0.5f;
    // One turn of the lucky wheel button's picture.
    static constexpr float kWheelTurnTime = 1.8f;

    // ---- set in the screen layout
    engine::Handle<MapScroll> scroll;
    // The map's tutorials, keyed by the highest level reached.
    engine::Handle<TutorialsControl> pTutorialsCtrl;
    engine::Handle<engine::Node> dailyBtn;
    engine::Handle<engine::Node> storeBtn;
    engine::Handle<engine::Node> themeBtn;
    engine::Handle<engine::Node> turntableBtn;
    engine::Handle<engine::Node> pigBtn;
    engine::Handle<engine::Node> giftBtn;
    // The gift offer's countdown on the gift button.
    engine::Handle<engine::Text> gCD;
    engine::Tween giftTw;
    engine::Handle<engine::Node> harvestBtn;
    engine::Handle<engine::Text> countdown;
    // The box holding `countdown`.
    engine::Handle<engine::Node> cdObj;
    // The harvest button's picture: [0] not ready, [1] ready.
    std::array<std::shared_ptr<engine::Sprite>, 2> hBtnBgs;
    engine::Tween harvestTw;
    // The harvest was ready at its last evaluation.
    bool isCanHarvest = false;
    // The entry loading bar, 0 to 1.
    float progressValue = 0;
    // The start button's caption.
    engine::Handle<engine::Text> currentLevel;

    // ---- the buttons (bound in the screen layout)
    // The next level, behind the transition circle; the map is kept.
    void ClickStartLevel(MButton* btn = nullptr);
    void Daily(MButton* btn);
    void Store(MButton* btn);
    void Theme(MButton* btn);
    void Menu(MButton* btn);
    void Turntable(MButton* btn);
    void Gift(MButton* btn);
    void Pig(MButton* btn);
    // Only while the harvest is ready.
    void Harvest(MButton* btn);

    // The harvest button, then every entrance judge in turn; `callback` after the last.
    void _refresh(bool isStart, Callback callback = nullptr);
    void _judgeHarvestBtn();
    void _judgePigEnterBtn(bool isStart, Callback callback);
    void _judgeGiftEnterBtn(bool isStart, Callback callback);
    void _judgeThemeEnterBtn(bool isStart, Callback callback);
    void _judgeStoreEnterBtn(bool isStart, Callback callback);
    void _judgeTurntableEnterBtn(bool isStart, Callback callback);
    void _judgeDailyEnterBtn(bool isStart, Callback callback);
    void _judgeSignIn(bool isStart, Callback callback);
    // "LvFunction": a passed OutputTime level opens the harvest at once and, when the level
    // was passed just now, plants the bed that has become visible.
    void _lvFunction(bool isUnlock, LvType lType);
    // "GiftBuyCallBack".
    void _giftBuySuccess();

    // The entrance rule shared by the piggy bank, theme, store, daily challenge and lucky wheel:
    // hidden while `condition` fails; shown otherwise, its first reveal remembered under its
    // key and animated unless it happens at the first start (the follow-up then waits for the
    // animation).
    void JudgeEnter(engine::Node* button, bool condition, MapEnterType type, bool isStart, Callback callback);

    // "{hours:D2}:{minutes:D2}:{seconds:D2}", the hours without days.
    static std::string HarvestCountdownText(int seconds);
    // "{days}d {hours:D2}:{minutes:D2}:{seconds:D2}".
    static std::string GiftCountdownText(int seconds);
    // The entry loading bar's report for a progress p: p x 100 with one decimal.
    static std::string ProgressText(float progress);

    bool EntryLoaded() const { return bEntryDone_; }

    // The level spot to play and the arrow, for the tutorial that teaches the first level.
    engine::Node* TutorialsLevelSpot() const override;
    engine::Node* TutorialsArrow() const override;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // Back from a level: the sign-in, then the gift offer, then the refresh.
    void AfterReturn();
    void RefreshAndTutorial();
    // The map tutorial of the player's progress (90000 + nMaxLevel), if it has one to show.
    void PlayTutorial();
    void HarvestEnd();
    void StopCountdowns();
    void Subscribe();
    static void ShowButton(engine::Node* button, bool show);
    static bool SignInOpen();
    void CallLater(float seconds, Callback callback);

    bool bEntryDone_ = false;
    bool bStarting_ = false;
};
