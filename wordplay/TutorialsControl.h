#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/input/Keyboard.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ITextAssetDictionary.h"
#include "foundation/SaveTransform.h"
#include "wordplay/UGUINoviceGuideMask.h"

// Plays the scripted tutorials of a screen: a script is a JSON array of steps that dim the
// screen, lift one element above the dim layer with a hint beside it and wait for the player
// to touch it (or the dim layer, or for a named condition) before going on. Each script runs
// at most once per install: its flag "TutorialsLevel{n}" is saved before the first step, so a
// script cut short by quitting is not shown again.
//
// The level screen plays the script of each level as it is shown (Play(nCurLevel)); the map
// plays the script keyed by the player's progress (Play(90000 + nMaxLevel)). Scripts are keyed
// by the number passed to Play plus 1.
class TutorialsControl : public engine::ComponentOf<TutorialsControl> {
public:
    static constexpr int kMapScripts = 90000;
    static constexpr float kStartDelay = 0.4f;
    static constexpr float kMaskFade = 0.2f;
    static constexpr const char* kFlagPrefix = "TutorialsLevel";
    // Below the open dialog's keys, above the screen's own (Enter on the map plays).
    static constexpr int kKeyPriority = 50;

    // ---- set in the screen layout
    // Where step targets are looked up by path.
    engine::Handle<engine::Node> tfRoot;
    // The dim layer: a guide mask whose hole frames the lifted target.
    engine::Handle<Novice::UGUINoviceGuideMask> imgMask;
    float fMaskAlpha = 0;
    // The dim layer's button; bound to ClickNextStep.
    engine::Handle<engine::Button> btnMask;
    engine::Handle<engine::Text> textHint;
    // Script by key (the number passed to Play, plus 1).
    ITextAssetDictionary dictConfigs;

    // ---- the running script
    int nCurStep = -1;
    // What to undo when the player taps the dim layer to go on.
    std::function<void()> func_callback_next;
    nlohmann::json cfg;
    std::string sCondition;
    std::function<void()> func_callback_conditon;

    bool IsPlay() const { return bIsPlay_; }
    void SetIsPlay(bool playing) { bIsPlay_ = playing; }

    // Starts the script of `n_level_indx` unless there is none or it has been shown; the first
    // step comes 0.4 s later. True when it starts.
    bool Play(int n_level_indx);
    void NextStep();
    // The dim layer's button.
    void ClickNextStep();
    // "TutorialsEqualCondition".
    void EqualCondition(const std::string& name);
    // Fades the dim layer to its scene opacity (true) or to transparent (false).
    void SetMaskTransparency(bool b_sure);
    // Shows the step's "hint" at its "offy" above `y`.
    void _ShowHint(const nlohmann::json& step, float y);

    void FuncMask();
    void FuncDelay();
    void FuncTarget();
    void FuncTargetOpt();
    void FuncHintBall();
    void FuncShowHint();
    void FuncUnlockF();
    void FuncCondition();
    void FuncTouchProp();
    void FuncTouchButton();
    void FuncTouchLevel1();

    // The step types a script may use, in the order of the step table.
    static std::vector<std::string_view> StepTypes();
    // The save key of a script's flag.
    static std::string FlagKey(int n_level_indx);
    // The text a hint object shows: the language table's text "lang" when given, else "text".
    static std::string HintText(const nlohmann::json& hint);

    // What the current step waits to be touched: the lifted target, the dim layer for a step
    // that goes on with a tap on it, or none (a delay, a condition, no script).
    engine::Node* WaitingTarget() const { return tfWaiting_.Get(); }

    // Enter while a step waits for a touch of its lifted target presses that target, as a tap
    // inside the hole would. True when the key is taken.
    bool HandleKey(const engine::KeyEvent& event);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const nlohmann::json* CurrentStep() const;
    // A script is shown once, its flag saved before its first step, so a quit part-way could
    // leave the feature it unlocks locked for good: a later visit unlocks what it missed.
    void UnlockLeftBehind(const engine::TextAsset& script);
    void Unlock(const std::string& name);
    engine::Node* FindTarget(const nlohmann::json& step) const;
    // Lifts `target` above the dim layer, frames it with the mask's hole and lets touches on
    // it through.
    void Lift(engine::Node* target, bool keepWorld = false);
    void LiftOnly(engine::Node* target, bool keepWorld);
    // Puts every lifted target back where it was.
    void RestoreLifted();
    void HideHint();
    void ShowMask(bool show);
    // Waits for one `event` of this step, then runs `then` (if still on this step) and goes on.
    void WaitForEvent(const char* event, std::function<void()> then);
    // Lifts the step's target, shows its hint and goes on when `event` is sent.
    void LiftTargetUntil(const char* event);
    // A step that cannot be played (its target or ball is missing) is logged and passed over.
    void SkipStep(const std::string& why);
    void OnStepEvent(int step);

    bool bIsPlay_ = false;
    // A lifted target with where it came from.
    struct Lifted {
        SaveTransform saved;
        // Its place in its parent; a ball keeps where it has rolled to instead.
        engine::Vec3 localPosition;
        bool keepWorld = false;
    };
    // In lifting order.
    std::vector<Lifted> ltLifted_;
    engine::Handle<engine::Node> tfWaiting_;
    // The step waits for a touch of its lifted target (not of the dim layer, not of a ball).
    bool bWaitsTouch_ = false;
    int listener_ = 0;
    std::function<void()> funcOnEvent_;
    int nEventStep_ = -1;
    engine::Tween fade_;
    // Counts the scripts started, so a delay of an earlier one does nothing in a later one.
    int nScript_ = 0;
};
