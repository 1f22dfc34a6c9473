/*
 * Plays a tutorial script, a JSON list of steps, over the game or the map. Play picks the script
 * and schedules the first NextStep; NextStep clears the previous step's waiting state, advances
 * nCurStep and calls the function listed for the step's type. That function either moves on at
 * once or leaves something behind to resume it: a tap on the mask, a delay, a named condition or a
 * touch event. Lifted nodes are recorded in ltLifted_ and must go back through RestoreLifted.
 * Delayed callbacks and touch events compare the step they were made for with the current one, so
 * late arrivals are ignored.
 */
#include "wordplay/TutorialsControl.h"

#include <array>
#include <utility>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/Lang.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"
#include "wordplay/BallBase.h"
#include "wordplay/GameBase.h"
#include "wordplay/MenuControl.h"
#include "wordplay/TutorialsMapTargets.h"

namespace {

using Json = nlohmann::json;
using StepFunc = void (TutorialsControl::*)();

// One entry per step type: the script's "type" and the function that plays it.
constexpr std::array<std::pair<std::string_view, StepFunc>, 11> kSteps{{
    {"Mask", &TutorialsControl::FuncMask},
    {"Delay", &TutorialsControl::FuncDelay},
    {"Target", &TutorialsControl::FuncTarget},
    {"TargetOpt", &TutorialsControl::FuncTargetOpt},
    {"HintBall", &TutorialsControl::FuncHintBall},
    {"ShowHint", &TutorialsControl::FuncShowHint},
    {"UnlockF", &TutorialsControl::FuncUnlockF},
    {"Condition", &TutorialsControl::FuncCondition},
    {"TouchProp", &TutorialsControl::FuncTouchProp},
    {"TouchButton", &TutorialsControl::FuncTouchButton},
    {"TouchLevel1", &TutorialsControl::FuncTouchLevel1},
}};

std::string TextOf(const Json& step, const char* key) {
    auto it = step.find(key);
    return it != step.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing or non-numeric value gives the fallback, so an offset or a delay left out of a script
// counts as 0.
float NumberOf(const Json& step, const char* key, float fallback = 0) {
    auto it = step.find(key);
    return it != step.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

// The content checker reads its list of valid types from here, so a new entry in kSteps is known
// to both. The views point at string literals and stay valid after the call.
std::vector<std::string_view> TutorialsControl::StepTypes() {
    std::vector<std::string_view> types;
    for (const auto& [type, func] : kSteps) types.push_back(type);
    return types;
}

std::string TutorialsControl::FlagKey(int n_level_indx) {
    return kFlagPrefix + std::to_string(n_level_indx);
}

// An integer "lang" is looked up in the language table; otherwise the plain "text" is used, or an
// empty string if there is none.
std::string TutorialsControl::HintText(const Json& hint) {
    if (auto lang = hint.find("lang"); lang != hint.end() && lang->is_number_integer())
        return Lang::Get(lang->get<int>());
    return TextOf(hint, "text");
}

void TutorialsControl::RemapRefs(const engine::RefMap& map) {
    map.Remap(tfRoot);
    map.Remap(imgMask);
    map.Remap(btnMask);
    map.Remap(textHint);
}

void TutorialsControl::Awake() {
    bIsPlay_ = false;
    if (Novice::UGUINoviceGuideMask* mask = imgMask.Get()) {
        // The alpha is remembered now because Play sets the mask's own alpha to 0;
        // SetMaskTransparency later fades back to this value.
        fMaskAlpha = mask->color.a;
        btnMask = mask->GetNode()->GetComponent<engine::Button>();
    }
    DispatcherMgr::On("TutorialsEqualCondition", this, &TutorialsControl::EqualCondition);
}

void TutorialsControl::OnEnable() {
    // The listener holds a handle instead of a bare pointer, so a key arriving after this
    // component is gone finds null and is not taken.
    engine::Handle<TutorialsControl> self(this);
    listener_ = engine::Keyboard::Instance().AddListener(kKeyPriority, [self](const engine::KeyEvent& e) {
        TutorialsControl* tutorial = self.Get();
        return tutorial && tutorial->HandleKey(e);
    });
}

void TutorialsControl::OnDisable() {
    engine::Keyboard::Instance().RemoveListener(listener_);
    listener_ = 0;
}

namespace {

// The first node of `node`'s subtree, itself first, that takes clicks: a lifted prop slot is
// pressed through the button inside it.
engine::Node* ClickHandlerIn(engine::Node* node) {
    // An inactive or destroyed node hides its whole subtree from the search.
    if (!node->ActiveSelf() || node->IsDestroyed()) return nullptr;
    if (engine::EventSystem::HasHandler<engine::IPointerClickHandler>(*node)) return node;
    for (auto& child : node->Children())
        if (engine::Node* hit = ClickHandlerIn(child.get())) return hit;
    return nullptr;
}

}  // namespace

bool TutorialsControl::HandleKey(const engine::KeyEvent& event) {
    if (event.key != SDLK_RETURN && event.key != SDLK_KP_ENTER) return false;
    engine::Node* target = tfWaiting_.Get();
    // Enter is taken just while a step waits for a touch on a lifted target. At other times the
    // key is left to other listeners.
    if (!bIsPlay_ || !bWaitsTouch_ || !target) return false;
    // Through the event system, so the mask decides exactly as for a tap on the target.
    if (engine::Node* button = ClickHandlerIn(target)) engine::EventSystem::Instance().ClickNode(button);
    // The key counts as handled even if nothing clickable was found, so it does not reach
    // listeners behind the tutorial.
    return true;
}

bool TutorialsControl::Play(int n_level_indx) {
    bIsPlay_ = false;
    // Scripts are keyed by level number and the argument counts from 0: Play(0) looks up key 1,
    // while its played flag is built from 0.
    const engine::TextAsset* script = dictConfigs.Find(n_level_indx + 1);
    if (!script) return false;
    const std::string flag = FlagKey(n_level_indx);
    if (engine::PlayerPrefs::GetInt(flag, 0) == 1) {
        // The script was started before, perhaps without reaching its end, so features it should
        // have unlocked are granted without showing it again.
        UnlockLeftBehind(*script);
        return false;
    }
    // Saved before the first step: a script cut short by quitting is not shown again.
    engine::PlayerPrefs::SetInt(flag, 1);

    // Parsing with exceptions off gives a discarded value for bad JSON, which the array test below
    // rejects.
    Json parsed = Json::parse(script->Text(), nullptr, false);
    if (!parsed.is_array()) {
        engine::Log::Error("TutorialsControl: the script \"" + script->Path() + "\" is not a list of steps");
        return false;
    }
    // Nodes still lifted by an earlier script go home before the new one begins to record its own.
    RestoreLifted();
    bIsPlay_ = true;
    cfg = std::move(parsed);
    // Minus one means no step has run yet; NextStep increments first, so the script begins at step
    // 0.
    nCurStep = -1;
    func_callback_next = nullptr;
    func_callback_conditon = nullptr;
    sCondition.clear();
    tfWaiting_.Reset();
    bWaitsTouch_ = false;
    ShowMask(true);
    if (Novice::UGUINoviceGuideMask* mask = imgMask.Get()) mask->color.a = 0;
    HideHint();
    // Each started script gets its own number. A delay left from an earlier script carries the old
    // number and does nothing when it fires.
    const int script_serial = ++nScript_;
    engine::Handle<TutorialsControl> self(this);
    TweenMgr::DelayCall(kStartDelay, [self, script_serial] {
        TutorialsControl* tutorial = self.Get();
        if (tutorial && tutorial->bIsPlay_ && tutorial->nScript_ == script_serial && tutorial->nCurStep == -1)
            tutorial->NextStep();
    }).SetTarget(GetNode());
    return true;
}

// Goes through the script for its "UnlockF" steps alone. Features already unlocked are skipped, so
// repeated calls do no further work.
void TutorialsControl::UnlockLeftBehind(const engine::TextAsset& script) {
    Json steps = Json::parse(script.Text(), nullptr, false);
    if (!steps.is_array()) return;
    for (const Json& step : steps) {
        if (!step.is_object() || TextOf(step, "type") != "UnlockF") continue;
        const std::string name = TextOf(step, "name");
        if (name.empty() || Global::IsUnlockFunc(name)) continue;
        engine::Log::Info("TutorialsControl: \"" + name + "\" unlocked, its tutorial was cut short");
        Unlock(name);
    }
}

void TutorialsControl::Unlock(const std::string& name) {
    // The unlock is recorded in Global first; the menu is told as well when a game with a menu
    // exists, so its button can appear without a reload.
    Global::UnlockFunc(name);
    if (GameBase* game = Global::pMain().Get())
        if (MenuControl* menu = game->pMenuCtrl.Get()) menu->UnlockFunc(name);
}

// Null outside the list and for entries that are not objects. NextStep reads null as an empty
// type, which matches no entry in kSteps, so a step function can dereference the result unchecked.
const Json* TutorialsControl::CurrentStep() const {
    if (!cfg.is_array() || nCurStep < 0 || nCurStep >= static_cast<int>(cfg.size())) return nullptr;
    const Json& step = cfg[static_cast<size_t>(nCurStep)];
    return step.is_object() ? &step : nullptr;
}

// Ends the current step and starts the next, or closes the script after the last. Steps that
// finish at once call back into this, so a run of them nests one level deeper per step, up to the
// script's length.
void TutorialsControl::NextStep() {
    HideHint();
    tfWaiting_.Reset();
    bWaitsTouch_ = false;
    funcOnEvent_ = nullptr;
    ++nCurStep;
    if (!cfg.is_array() || nCurStep >= static_cast<int>(cfg.size())) {
        RestoreLifted();
        // Cleared before "TutorialsEnd" goes out, so a listener finds the tutorial finished and
        // may start another script.
        bIsPlay_ = false;
        fade_.Kill();
        ShowMask(false);
        DispatcherMgr::Emit("TutorialsEnd");
        return;
    }
    // Taps on the mask are allowed again by default. Steps that wait for something else switch the
    // button off themselves, after this line.
    if (engine::Button* button = btnMask.Get()) button->interactable = true;
    const Json* step = CurrentStep();
    const std::string type = step ? TextOf(*step, "type") : std::string();
    for (const auto& [name, func] : kSteps) {
        if (name != type) continue;
        (this->*func)();
        return;
    }
    SkipStep("no step type \"" + type + "\"");
}

// A step that cannot run is logged and passed over, so a missing target or ball does not leave the
// player stuck behind the mask.
void TutorialsControl::SkipStep(const std::string& why) {
    engine::Log::Warning("TutorialsControl: step " + std::to_string(nCurStep) + " passed over: " + why);
    NextStep();
}

void TutorialsControl::ClickNextStep() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("button");
    if (func_callback_next) {
        // The undo is moved out and the member cleared before NextStep, because the next step may
        // store its own undo there.
        auto undo = std::move(func_callback_next);
        func_callback_next = nullptr;
        undo();
    }
    NextStep();
}

void TutorialsControl::EqualCondition(const std::string& name) {
    // A name that arrives while no "Condition" step is waiting, or that differs from the awaited
    // one, is dropped and not remembered.
    if (!func_callback_conditon || name != sCondition) return;
    // Emptied before the call: continuing may reach another "Condition" step, whose new callback
    // must not be wiped afterwards.
    auto then = std::move(func_callback_conditon);
    func_callback_conditon = nullptr;
    then();
}

void TutorialsControl::SetMaskTransparency(bool b_sure) {
    Novice::UGUINoviceGuideMask* mask = imgMask.Get();
    if (!mask) return;
    const float to = b_sure ? fMaskAlpha : 0.0f;
    // A fade still under way (the script's first step fades in) gives way to this one.
    fade_.Kill();
    // Compared after the kill, since a stopped fade can leave the alpha anywhere between the two
    // ends. If it already equals the goal, no tween is needed.
    if (mask->color.a == to) return;
    fade_ = TweenMgr::FadeGraphic(mask, to, kMaskFade);
}

// Places the hint at height y plus its "offy" and keeps its x: a target at -300 with "offy" 120
// puts it at -180. A step without a hint object leaves the text hidden.
void TutorialsControl::_ShowHint(const Json& step, float y) {
    engine::Text* hint = textHint.Get();
    auto it = step.find("hint");
    if (!hint || it == step.end() || !it->is_object()) return;
    hint->SetText(HintText(*it));
    engine::Node* node = hint->GetNode();
    const engine::Vec3 at = node->LocalPosition();
    node->SetLocalPosition({at.x, NumberOf(*it, "offy") + y, at.z});
    node->SetActive(true);
    // Above whatever is lifted, so a target never hides its own hint.
    node->SetAsLastSibling();
}

void TutorialsControl::HideHint() {
    if (engine::Text* hint = textHint.Get()) hint->GetNode()->SetActive(false);
}

void TutorialsControl::ShowMask(bool show) {
    if (Novice::UGUINoviceGuideMask* mask = imgMask.Get()) mask->GetNode()->SetActive(show);
}

engine::Node* TutorialsControl::FindTarget(const Json& step) const {
    engine::Node* root = tfRoot.Get();
    const std::string path = TextOf(step, "target");
    return root && !path.empty() ? root->Find(path) : nullptr;
}

// Records a node for RestoreLifted without pointing the mask at it. The local position is read
// first, while the node is still in its own parent.
void TutorialsControl::LiftOnly(engine::Node* target, bool keepWorld) {
    const engine::Vec3 local = target->LocalPosition();
    ltLifted_.push_back({SaveTransform(target, GetNode()), local, keepWorld});
}

void TutorialsControl::Lift(engine::Node* target, bool keepWorld) {
    LiftOnly(target, keepWorld);
    if (Novice::UGUINoviceGuideMask* mask = imgMask.Get()) {
        // The mask keeps one target, so when several nodes are lifted the last call decides where
        // the hole is and what may be touched.
        mask->SetTarget(target);
        mask->_RaycastTarget = target;
    }
}

// Puts the lifted nodes back and clears the mask's target. With nothing lifted it just clears the
// target, so it can be called more than once.
void TutorialsControl::RestoreLifted() {
    // Last lifted first, so each goes back to the place it was taken from.
    for (auto it = ltLifted_.rbegin(); it != ltLifted_.rend(); ++it) {
        it->saved.Pop();
        // Its parent may have moved meanwhile (the map scrolls, the menu slides): a button goes
        // back to its place in it.
        if (engine::Node* node = it->saved._root.Get(); node && !it->keepWorld)
            node->SetLocalPosition(it->localPosition);
    }
    ltLifted_.clear();
    if (Novice::UGUINoviceGuideMask* mask = imgMask.Get()) {
        mask->SetTarget(nullptr);
        mask->_RaycastTarget.Reset();
    }
}

// Holds the script until the named event. The mask button is switched off so that a tap on the
// mask cannot skip the step.
void TutorialsControl::WaitForEvent(const char* event, std::function<void()> then) {
    if (engine::Button* button = btnMask.Get()) button->interactable = false;
    funcOnEvent_ = std::move(then);
    nEventStep_ = nCurStep;
    // Copied into the callback so OnStepEvent can tell which step it belongs to; nCurStep may have
    // moved on by then.
    const int step = nCurStep;
    DispatcherMgr::Once(event, this, "step", [this, step] { OnStepEvent(step); });
}

void TutorialsControl::OnStepEvent(int step) {
    // An event meant for a step this script has left behind (or an earlier script's).
    if (!bIsPlay_ || step != nCurStep || nEventStep_ != step) return;
    // Cleared before anything else runs, so the same event coming again cannot advance the script
    // twice.
    nEventStep_ = -1;
    if (funcOnEvent_) {
        auto then = std::move(funcOnEvent_);
        funcOnEvent_ = nullptr;
        then();
    }
    // Must precede NextStep, which may lift the next target at once; restoring later would undo
    // that lift too.
    RestoreLifted();
    NextStep();
}

// ---- the steps

void TutorialsControl::FuncMask() {
    const Json& step = *CurrentStep();
    if (auto show = step.find("show"); show != step.end() && show->is_boolean()) ShowMask(show->get<bool>());
    if (auto alpha = step.find("alpha"); alpha != step.end() && alpha->is_boolean())
        SetMaskTransparency(alpha->get<bool>());
    NextStep();
}

void TutorialsControl::FuncDelay() {
    if (engine::Button* button = btnMask.Get()) button->interactable = false;
    // Both numbers are needed: step 2 of a new script would otherwise be ended by a delay that
    // step 2 of the old one began.
    const int step = nCurStep;
    const int script_serial = nScript_;
    engine::Handle<TutorialsControl> self(this);
    TweenMgr::DelayCall(NumberOf(*CurrentStep(), "time"), [self, step, script_serial] {
        TutorialsControl* tutorial = self.Get();
        if (tutorial && tutorial->bIsPlay_ && tutorial->nCurStep == step &&
            tutorial->nScript_ == script_serial)
            tutorial->NextStep();
    }).SetTarget(GetNode());
}

void TutorialsControl::FuncTarget() {
    const Json& step = *CurrentStep();
    engine::Node* target = FindTarget(step);
    if (!target) return SkipStep("no target \"" + TextOf(step, "target") + "\"");
    Lift(target);
    _ShowHint(step, target->LocalPosition().y);
    // The step ends with a tap on the mask. ClickNextStep runs this first, so the target is home
    // before the next step starts.
    func_callback_next = [this] {
        RestoreLifted();
        HideHint();
    };
    tfWaiting_ = btnMask.Get() ? btnMask->GetNode() : nullptr;
}

void TutorialsControl::FuncTargetOpt() {
    const Json& step = *CurrentStep();
    engine::Node* target = FindTarget(step);
    if (!target) return SkipStep("no target \"" + TextOf(step, "target") + "\"");
    // Without a boolean "show" the target is left as it is and the script goes on.
    if (auto show = step.find("show"); show != step.end() && show->is_boolean())
        target->SetActive(show->get<bool>());
    NextStep();
}

void TutorialsControl::FuncHintBall() {
    const Json& step = *CurrentStep();
    const std::string letter = TextOf(step, "letter");
    GameBase* game = Global::pMain().Get();
    BallBase* board = game ? game->pBallCtrl.Get() : nullptr;
    ItemBall* ball = board ? board->FindBallBy(letter) : nullptr;
    if (!ball) return SkipStep("no ball \"" + letter + "\" on the board");
    // The ball is lifted with keepWorld, so RestoreLifted does not write its old local position
    // back after the pop.
    Lift(ball->GetNode(), true);
    // The height passed is 0, so here "offy" alone sets the hint's height, not an offset from the
    // ball.
    _ShowHint(step, 0);
    tfWaiting_ = ball->GetNode();
    WaitForEvent("TutorialsTouchBall", nullptr);
}

void TutorialsControl::FuncShowHint() {
    const Json& step = *CurrentStep();
    engine::Text* hint = textHint.Get();
    auto it = step.find("hint");
    if (hint && it != step.end() && it->is_object()) {
        hint->SetText(HintText(*it));
        engine::Node* node = hint->GetNode();
        // Here the offsets come from the step itself, not from its "hint" object as in _ShowHint,
        // and they set both x and y outright.
        node->SetLocalPosition({NumberOf(step, "offx"), NumberOf(step, "offy"), node->LocalPosition().z});
        node->SetActive(true);
        node->SetAsLastSibling();
    }
    func_callback_next = [this] { HideHint(); };
    tfWaiting_ = btnMask.Get() ? btnMask->GetNode() : nullptr;
}

void TutorialsControl::FuncUnlockF() {
    Unlock(TextOf(*CurrentStep(), "name"));
    NextStep();
}

void TutorialsControl::FuncCondition() {
    if (engine::Button* button = btnMask.Get()) button->interactable = false;
    sCondition = TextOf(*CurrentStep(), "name");
    const int step = nCurStep;
    func_callback_conditon = [this, step] {
        // The step is compared again, so a condition met after the script has moved on changes
        // nothing.
        if (bIsPlay_ && nCurStep == step) NextStep();
    };
}

void TutorialsControl::FuncTouchProp() {
    LiftTargetUntil("TutorialsTouchProp");
}

void TutorialsControl::FuncTouchButton() {
    LiftTargetUntil("TutorialsTouchButton");
}

// Shared by the touch steps: the target is lifted and the script stands still until the event
// arrives. Setting bWaitsTouch_ also lets Enter press the target through HandleKey.
void TutorialsControl::LiftTargetUntil(const char* event) {
    const Json& step = *CurrentStep();
    engine::Node* target = FindTarget(step);
    if (!target) return SkipStep("no target \"" + TextOf(step, "target") + "\"");
    Lift(target);
    _ShowHint(step, target->LocalPosition().y);
    tfWaiting_ = target;
    bWaitsTouch_ = true;
    WaitForEvent(event, nullptr);
}

void TutorialsControl::FuncTouchLevel1() {
    const Json& step = *CurrentStep();
    engine::Node* root = tfRoot.Get();
    // The spot and the arrow come from a component on the root, not from a "target" path in the
    // script. Without the component or the spot the step is skipped; the arrow is optional.
    auto* map = root ? root->GetComponent<TutorialsMapTargets>() : nullptr;
    engine::Node* spot = map ? map->TutorialsLevelSpot() : nullptr;
    if (!spot) return SkipStep("no level spot on the map");
    engine::Node* arrow = map->TutorialsArrow();
    // The arrow first, so the spot is lifted last and its hole is the one cut.
    if (arrow) LiftOnly(arrow, false);
    Lift(spot);
    _ShowHint(step, spot->LocalPosition().y);
    tfWaiting_ = spot;
    bWaitsTouch_ = true;
    WaitForEvent("TutorialsTouchLevel1", nullptr);
}
