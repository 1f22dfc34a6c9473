/*
 * Runs the map screen along two routes. After an entry from the loading screen, Start refreshes
 * the buttons, and Update fills the progress and then goes on to the sign-in and tutorial. A later
 * activation goes from OnEnable through the opening circle to the sign-in, the gift offer, the
 * refresh and the tutorial. The steps are linked by callbacks, so a dialog or a reveal can hold
 * back what follows without blocking a frame. These callbacks carry a handle to the component and
 * check it, because they may run after it has gone.
 */
#include "map/MapMain.h"

#include "challenge/DailyChallengeDialog.h"

#include <cstdio>
#include <utility>

#include "economy/GiftsMgr.h"
#include "economy/MainMenuDialog.h"
#include "economy/PigBankData.h"
#include "economy/SignInDialog.h"
#include "economy/SignInMng.h"
#include "economy/ThemeSelectDialog.h"
#include "economy/TurntableDialog.h"
#include "economy/TurntableMng.h"
#include "economy/inventory/PropID.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/AudioMgr.h"
#include "foundation/CircleDialog.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/StorageMgr.h"
#include "foundation/TweenMgr.h"
#include "map/Lv.h"
#include "map/MapHarvest.h"
#include "map/MapHarvestSequence.h"
#include "map/MapRules.h"
#include "map/MapScroll.h"
#include "map/MapUnlockSequence.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "widgets/MButton.h"
#include "wordplay/TutorialsControl.h"

namespace {

// Used for both On and Off, which must name the same event for the subscription to end.
constexpr const char* kGiftBuyEvent = "GiftBuyCallBack";
// Clip names for the icon on the harvest button; _judgeHarvestBtn plays one or the other each time
// it settles the button's look.
constexpr const char* kTipsReady = "prop_tips";
constexpr const char* kTipsStop = "prop_tips_stop";

void PlaySound(const char* name) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(name);
}

}  // namespace

// Lists every Handle member of the class, so a handle added to the header needs its line here too.
void MapMain::RemapRefs(const engine::RefMap& map) {
    map.Remap(scroll);
    map.Remap(pTutorialsCtrl);
    map.Remap(dailyBtn);
    map.Remap(storeBtn);
    map.Remap(themeBtn);
    map.Remap(turntableBtn);
    map.Remap(pigBtn);
    map.Remap(giftBtn);
    map.Remap(gCD);
    map.Remap(harvestBtn);
    map.Remap(countdown);
    map.Remap(cdObj);
    map.Remap(currentLevel);
}

// The hours wrap at 24 and a negative time counts as zero. For 90061 seconds, 25 hours become 01
// and the result is "01:01:01".
std::string MapMain::HarvestCountdownText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string MapMain::GiftCountdownText(int seconds) {
    return GiftsMgr::CountdownText(seconds);
}

// Gives no percent sign and does not clamp: 0.5 becomes "50.0", and a last step that overshoots 1
// gives more than 100.
std::string MapMain::ProgressText(float progress) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", progress * 100);
    return text;
}

void MapMain::ShowButton(engine::Node* button, bool show) {
    if (button) button->SetActive(show);
}

// An empty callback starts no delay at all.
void MapMain::CallLater(float seconds, Callback callback) {
    if (!callback) return;
    TweenMgr::DelayCall(seconds, std::move(callback)).SetTarget(GetNode());
}

// Called at each activation; OnDisable must undo exactly these two subscriptions, or a return
// would add them a second time.
void MapMain::Subscribe() {
    DispatcherMgr::On(MapRules::kLvFunctionEvent, this, &MapMain::_lvFunction);
    DispatcherMgr::On(kGiftBuyEvent, this, &MapMain::_giftBuySuccess);
}

// ---- becoming active, first start, becoming inactive

void MapMain::OnEnable() {
    // ClickStartLevel leaves this set when it goes to the game scene, so it is cleared here or the
    // start button would stay dead after a return.
    bStarting_ = false;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayMusic("music_001");
    Subscribe();
    if (engine::Text* text = currentLevel.Get())
        text->SetText("Level " + std::to_string(Global::nMaxLevel() + 1));
    // Cleared as soon as it is read, so the next activation takes the return route below.
    if (Global::bFromLoadingSceneEnter()) {
        // The first entry: the first-start steps take over.
        Global::bFromLoadingSceneEnter() = false;
        return;
    }
    engine::Handle<MapMain> self(this);
    auto uncovered = [self] {
        if (MapMain* main = self.Get()) main->AfterReturn();
    };
    // Without a circle (the map was shown without the transition) nothing would ever call
    // back: go on at once.
    if (SceneMgr::pCircle())
        SceneMgr::CloseCircle(uncovered);
    else
        uncovered();
}

// When the sign-in dialog opens, the gift offer is not looked at until that dialog closes;
// otherwise the inner callback runs at once.
void MapMain::AfterReturn() {
    engine::Handle<MapMain> self(this);
    _judgeSignIn(false, [self] {
        MapMain* main = self.Get();
        if (!main) return;
        // The gift offer that starts now opens by itself; the refresh follows its closing.
        if (Global::pGift().JudgeShow(false) && Global::CreateGiftDialog(false, [self] {
                if (MapMain* m = self.Get()) m->RefreshAndTutorial();
            }))
            return;
        // Reached only when no offer starts now or its dialog was not created, so the refresh is
        // not run here as well as after the dialog.
        main->RefreshAndTutorial();
    });
}

// The tutorial does not wait for the refresh chain: an entrance being revealed may still hold back
// the later judges when PlayTutorial is called.
void MapMain::RefreshAndTutorial() {
    _refresh(false, nullptr);
    PlayTutorial();
}

void MapMain::PlayTutorial() {
    if (TutorialsControl* tutorials = pTutorialsCtrl.Get())
        tutorials->Play(TutorialsControl::kMapScripts + Global::nMaxLevel());
}

engine::Node* MapMain::TutorialsLevelSpot() const {
    MapScroll* view = scroll.Get();
    Lv* lv = view ? view->slLv.Get() : nullptr;
    return lv ? lv->GetNode() : nullptr;
}

// The jump is ended before the activity check, so this happens even when the arrow is hidden and
// null is returned.
engine::Node* MapMain::TutorialsArrow() const {
    MapScroll* view = scroll.Get();
    engine::Node* arrow = view ? view->arrow.Get() : nullptr;
    // A jump still under way would carry on in the arrow's new parent's space.
    if (arrow) view->arrowSeq.Kill(true);
    return arrow && arrow->ActiveInHierarchy() ? arrow : nullptr;
}

// Passing true lets entrances unlocked before this start appear without their reveal animation,
// apart from the gift button, which does animate at a start.
void MapMain::Start() {
    _refresh(true, nullptr);
    progressValue = 0;
    bEntryDone_ = false;
    if (engine::Node* wheel = turntableBtn.Get())
        if (engine::Node* picture = wheel->Find("Image")) {
            // The turn starts from zero, and each incremental loop goes on from the angle the last
            // one reached (-360, -720 and so on), so the picture turns evenly without a jump.
            picture->SetLocalRotation(0);
            engine::Tweens::Rotate(picture, -360, kWheelTurnTime)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
        }
}

// The bar gains the frame time and so fills in about one second. With frames of 0.25 s it reports
// 0.25, 0.5, 0.75 and 1, and the following call does the closing steps.
void MapMain::Update() {
    if (bEntryDone_) return;
    if (progressValue < 1) {
        progressValue += engine::Time::DeltaTime();
        SceneMgr::SetProgress(ProgressText(progressValue), progressValue);
        return;
    }
    // Set before the content check, so a failed check is not repeated every frame; the final
    // report and the sign-in are then left out as well.
    bEntryDone_ = true;
    // Start-up's content is whole before the map is played: broken content stops the game
    // behind the loading screen.
    if (!InitBaseData::FinishContent()) return;
    // Exactly 1: this report completes the switch from the loading screen.
    SceneMgr::SetProgress("100%", 1.0f);
    engine::Handle<MapMain> self(this);
    // The tutorial starts after the sign-in dialog closes, or at once when none opens.
    _judgeSignIn(true, [self] {
        if (MapMain* main = self.Get()) main->PlayTutorial();
    });
}

// The countdowns are not paused but dropped; the refresh after a return builds them again from the
// time then left.
void MapMain::OnDisable() {
    StopCountdowns();
    DispatcherMgr::Off(MapRules::kLvFunctionEvent, this, &MapMain::_lvFunction);
    DispatcherMgr::Off(kGiftBuyEvent, this, &MapMain::_giftBuySuccess);
}

void MapMain::StopCountdowns() {
    giftTw.Kill();
    giftTw = {};
    harvestTw.Kill();
    harvestTw = {};
}

// ---- buttons

void MapMain::ClickStartLevel(MButton*) {
    // The circle takes a second to close: a second tap must not switch twice.
    if (bStarting_) return;
    bStarting_ = true;
    // Levels count from zero here while the caption adds one: "Level 5" starts level 4.
    Global::nCurLevel() = Global::nMaxLevel();
    SceneMgr::OpenCircle([] { SceneMgr::LoadScene(kGameScene, false, nullptr, 0); });
}

void MapMain::Daily(MButton*) {
    if (auto* calendar = SceneMgr::AddNode<DailyChallengeDialog>(DailyChallengeDialog::kTemplate))
        calendar->Show();
}

void MapMain::Store(MButton*) {
    Global::CreateStoreDialog(true);
}

void MapMain::Theme(MButton*) {
    SceneMgr::AddNode(ThemeSelectDialog::kTemplate);
}

void MapMain::Menu(MButton*) {
    if (auto* menu = SceneMgr::AddNode<MainMenuDialog>(MainMenuDialog::kTemplate)) menu->Show(false, nullptr);
}

// Closing the wheel judges only its own button again, not the whole row. The callback is set
// before Show, so it is in place however soon the dialog closes.
void MapMain::Turntable(MButton*) {
    // The wheel's tutorial waits for this touch.
    DispatcherMgr::Emit("TutorialsTouchButton");
    auto* dialog = SceneMgr::AddNode<TurntableDialog>(TurntableDialog::kTemplate);
    if (!dialog) return;
    engine::Handle<MapMain> self(this);
    dialog->closeCallback = [self] {
        if (MapMain* main = self.Get()) main->_judgeTurntableEnterBtn(false, nullptr);
    };
    dialog->Show(true);
}

void MapMain::Gift(MButton*) {
    Global::CreateGiftDialog(true, nullptr);
}

void MapMain::Pig(MButton*) {
    Global::CreatePigBankDialog();
}

// All the refusals come before StartCooldown, so a tap that is turned away does not cost a
// cooldown. The button is judged right after it and so changes while the flowers are still flying.
void MapMain::Harvest(MButton*) {
    if (!isCanHarvest) return;
    MapScroll* view = scroll.Get();
    MapHarvestSequence* sequence = MapHarvestSequence::Of(view);
    if (!sequence || sequence->IsRunning()) return;
    PlaySound("flower_reap");
    MapHarvest::StartCooldown();
    _judgeHarvestBtn();
    engine::Handle<MapMain> self(this);
    sequence->Harvest([self] {
        if (MapMain* main = self.Get()) main->HarvestEnd();
    });
}

// Runs as the callback of MapHarvestSequence::Harvest, which leaves HarvestCompleted to its
// callback: without that call the scroll would keep its input shield on and its inertia off.
void MapMain::HarvestEnd() {
    Global::pProp().ModifyShowByID(PropID::Money);
    if (MapScroll* view = scroll.Get()) {
        view->Refresh(false);
        view->HarvestCompleted();
    }
    PlaySound("flower_gold");
}

// ---- judges

void MapMain::_refresh(bool isStart, Callback callback) {
    // The harvest button has no follow-up to wait for, so it is judged directly, ahead of the
    // chain.
    _judgeHarvestBtn();
    engine::Handle<MapMain> self(this);
    using Judge = void (MapMain::*)(bool, Callback);
    // Wraps one judge so that it runs with `next` as its follow-up. If the component has gone by
    // then, the chain ends there and the final callback does not run.
    auto then = [self, isStart](Judge judge, Callback next) -> Callback {
        return [self, isStart, judge, next = std::move(next)] {
            if (MapMain* main = self.Get()) (main->*judge)(isStart, next);
        };
    };
    // The chain is built from its end, so it runs in the reverse of this order: pig, gift, theme,
    // store, wheel, daily, then `callback`. Each first reveal adds its wait: theme and store
    // revealed in one refresh put `callback` off by about 1 s.
    Callback daily = then(&MapMain::_judgeDailyEnterBtn, std::move(callback));
    Callback wheel = then(&MapMain::_judgeTurntableEnterBtn, std::move(daily));
    Callback store = then(&MapMain::_judgeStoreEnterBtn, std::move(wheel));
    Callback theme = then(&MapMain::_judgeThemeEnterBtn, std::move(store));
    Callback gift = then(&MapMain::_judgeGiftEnterBtn, std::move(theme));
    _judgePigEnterBtn(isStart, std::move(gift));
}

void MapMain::JudgeEnter(engine::Node* button, bool condition, MapEnterType type, bool isStart,
                         Callback callback) {
    // The key is not stored while the entrance is locked, which keeps the reveal for the moment it
    // opens.
    if (!condition) {
        ShowButton(button, false);
        if (callback) callback();
        return;
    }
    ShowButton(button, true);
    const std::string key = MapEnterKey(type);
    if (!StorageMgr::IsHave(key)) {
        // Stored before the animation plays, and at a first start too, so an entrance shown once
        // is not revealed again later.
        StorageMgr::SetBool(key, true);
        if (!isStart) {
            if (auto* clip = button ? button->GetComponent<engine::Animation>() : nullptr) clip->Play();
            // The wait applies even when the button has no animation.
            CallLater(kRevealFollowUp, std::move(callback));
            return;
        }
    }
    if (callback) callback();
}

// The level alone decides whether the button is shown; IsCanBuy only adds the looping shine.
void MapMain::_judgePigEnterBtn(bool isStart, Callback callback) {
    const bool open = Global::nMaxLevel() >= Global::pConfigurer().nPigCondition;
    engine::Node* button = pigBtn.Get();
    if (open && button && PigBankData::instance().IsCanBuy()) {
        // Shown first, so the skeleton has woken before it is told to shine.
        ShowButton(button, true);
        if (auto* shine = button->GetComponentInChildren<engine::SkeletonAnimation>())
            shine->SetAnimation(0, "shine", true);
    }
    JudgeEnter(pigBtn.Get(), open, MapEnterType::Pig, isStart, std::move(callback));
}

void MapMain::_judgeThemeEnterBtn(bool isStart, Callback callback) {
    JudgeEnter(themeBtn.Get(), Global::nMaxLevel() >= Global::pConfigurer().nThemeCondition,
               MapEnterType::Theme, isStart, std::move(callback));
}

void MapMain::_judgeStoreEnterBtn(bool isStart, Callback callback) {
    JudgeEnter(storeBtn.Get(), Global::nMaxLevel() >= Global::pConfigurer().nStoreCondition,
               MapEnterType::Store, isStart, std::move(callback));
}

// Does not use JudgeEnter because its reveal rule differs: the button animates at every start as
// well as at its first showing. Without an animation the follow-up runs at once instead of after
// the delay.
void MapMain::_judgeGiftEnterBtn(bool isStart, Callback callback) {
    // Stopped before anything is decided, so a hidden button has no countdown and a shown one
    // never has two.
    giftTw.Kill();
    giftTw = {};
    engine::Node* button = giftBtn.Get();
    if (!Global::pGift().JudgeShow(true)) {
        ShowButton(button, false);
        if (callback) callback();
        return;
    }
    ShowButton(button, true);
    const std::string key = MapEnterKey(MapEnterType::Gift);
    bool reveal = isStart;
    if (!StorageMgr::IsHave(key)) {
        StorageMgr::SetBool(key, true);
        reveal = true;
    }
    auto* clip = reveal && button ? button->GetComponent<engine::Animation>() : nullptr;
    if (clip) {
        clip->Play();
        CallLater(kRevealFollowUp, std::move(callback));
    } else if (callback) {
        callback();
    }

    const int seconds = Global::pGift().GetTime();
    engine::Handle<engine::Text> label = gCD;
    if (engine::Text* text = label.Get()) text->SetText(GiftCountdownText(seconds));
    engine::Handle<MapMain> self(this);
    // Runs linearly from `seconds` to 0 over that many seconds, so the label drops by one each
    // second: 90 takes 90 s.
    giftTw = engine::Tweens::VirtualInt(seconds, 0, static_cast<float>(seconds),
                                        [label](int v) {
                                            if (engine::Text* t = label.Get())
                                                t->SetText(GiftCountdownText(v));
                                        })
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(GetNode())
                 .OnComplete([self] {
                     MapMain* main = self.Get();
                     if (!main) return;
                     // Let go before judging again, since the judge begins by killing giftTw and
                     // this tween is still in its own completion.
                     main->giftTw = {};
                     // The offer is over: the button goes.
                     main->_judgeGiftEnterBtn(false, nullptr);
                 });
}

void MapMain::_judgeTurntableEnterBtn(bool isStart, Callback callback) {
    JudgeEnter(turntableBtn.Get(), Global::pTurntable().Judge(true), MapEnterType::Turntable, isStart,
               std::move(callback));
}

void MapMain::_judgeDailyEnterBtn(bool isStart, Callback callback) {
    JudgeEnter(dailyBtn.Get(), Global::nMaxLevel() >= Global::pConfigurer().nDailyCondition,
               MapEnterType::Daily, isStart, std::move(callback));
}

// Every path either runs `callback` or hands it to the dialog, so the steps chained behind the
// sign-in are not lost.
void MapMain::_judgeSignIn(bool isStart, Callback callback) {
    if (Global::nMaxLevel() < Global::pConfigurer().nSignInCondition) {
        if (callback) callback();
        return;
    }
    const std::string key = MapEnterKey(MapEnterType::SignIn);
    if (StorageMgr::IsHave(key)) {
        if (!isStart) {
            if (callback) callback();
            return;
        }
    } else {
        // Stored before it is known whether a dialog will open. If no reward is due on this
        // return, later returns do not ask again; only a start does.
        StorageMgr::SetBool(key, true);
    }
    // One sign-in dialog at a time (a first start may follow a return without one between).
    if (SignInOpen()) {
        if (callback) callback();
        return;
    }
    if (Global::pSignIn().Judge())
        if (auto* dialog = SceneMgr::AddNode<SignInDialog>(SignInDialog::kTemplate)) {
            // Moved only once the dialog exists; if it could not be made, `callback` is still
            // whole for the call at the end.
            dialog->closeCallback = std::move(callback);
            dialog->Show();
            return;
        }
    if (callback) callback();
}

// Looks at the direct children of the main root only, and passes over nodes already destroyed but
// still listed there.
bool MapMain::SignInOpen() {
    engine::Node* main = SceneMgr::tfMainRoot().Get();
    if (!main) return false;
    for (auto& child : main->Children())
        if (!child->IsDestroyed() && child->GetComponent<SignInDialog>()) return true;
    return false;
}

// Settles one of three states: not opened (no countdown box), ready, or cooling down with a
// running countdown. isCanHarvest is set here and is what Harvest checks.
void MapMain::_judgeHarvestBtn() {
    harvestTw.Kill();
    harvestTw = {};
    engine::Node* button = harvestBtn.Get();
    auto* picture = button ? button->GetComponent<engine::Image>() : nullptr;
    engine::Node* iconNode = button ? button->Find("Icon/Image") : nullptr;
    auto* tips = iconNode ? iconNode->GetComponent<engine::Animation>() : nullptr;
    auto look = [&](bool ready) {
        if (picture && hBtnBgs[ready ? 1 : 0]) picture->SetSprite(hBtnBgs[ready ? 1 : 0]);
        if (tips) tips->Play(ready ? kTipsReady : kTipsStop);
    };

    // Never opened (or a moment that cannot be read, which never becomes due).
    if (!MapHarvest::ReadyAt()) {
        isCanHarvest = false;
        ShowButton(cdObj.Get(), false);
        look(false);
        return;
    }
    isCanHarvest = MapHarvest::IsReady();
    look(isCanHarvest);
    ShowButton(cdObj.Get(), !isCanHarvest);
    engine::Text* text = countdown.Get();
    if (isCanHarvest) {
        if (text) text->SetText("00:00:00");
        return;
    }
    // Read afresh at each judging, so a return after time away continues from the true remainder.
    const int seconds = MapHarvest::SecondsLeft();
    if (text) text->SetText(HarvestCountdownText(seconds));
    engine::Handle<engine::Text> label(text);
    engine::Handle<MapMain> self(this);
    harvestTw = engine::Tweens::VirtualInt(seconds, 0, static_cast<float>(seconds),
                                           [label](int v) {
                                               if (engine::Text* t = label.Get())
                                                   t->SetText(HarvestCountdownText(v));
                                           })
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(GetNode())
                    .OnComplete([self] {
                        MapMain* main = self.Get();
                        if (!main) return;
                        // Let go first, because _judgeHarvestBtn kills harvestTw and this tween is
                        // still completing.
                        main->harvestTw = {};
                        // The grown beds bloom and the button turns ready, without a tap.
                        if (MapScroll* view = main->scroll.Get()) view->Refresh(true);
                        // Asks MapHarvest again instead of assuming readiness; if it is not ready
                        // yet, a new countdown covers what is left.
                        main->_judgeHarvestBtn();
                    });
}

// ---- events

void MapMain::_lvFunction(bool isUnlock, LvType lType) {
    if (lType != LvType::OutputTime) return;
    // Must come before the button is judged, which reads the ready time.
    MapHarvest::OpenNow();
    // With a sequence to play, the button is judged only in its callback; otherwise at once.
    MapUnlockSequence* unlock = isUnlock ? MapUnlockSequence::Of(scroll.Get()) : nullptr;
    if (!unlock) {
        _judgeHarvestBtn();
        return;
    }
    engine::Handle<MapMain> self(this);
    unlock->Unlock([self] {
        MapMain* main = self.Get();
        if (!main) return;
        main->_judgeHarvestBtn();
        if (MapScroll* view = main->scroll.Get()) view->Refresh(true);
    });
}

// Judges the gift button directly, since in the refresh chain it comes after the pig button and
// could wait for that reveal.
void MapMain::_giftBuySuccess() {
    _judgeGiftEnterBtn(false, nullptr);
    RefreshAndTutorial();
}
