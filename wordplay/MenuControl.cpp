/*
 * Runs the level screen's buttons: slides them in and out, bounces the hint buttons, offers the
 * lucky wheel on a timer and charges for hints. Awake records where the movable nodes rest, and
 * slides and lifts are computed from those origins, so it must run before them. A hint's target is
 * chosen before payment; if neither a held prop nor gold covers it, the store opens and the hint
 * travels on as a callback for a rewarded video. Tween ids connect the wheel countdown and the
 * bounces with the code that stops them.
 */
#include "wordplay/MenuControl.h"

#include <string>

#include "economy/MainMenuDialog.h"
#include "economy/StoreDialog.h"
#include "economy/TurntableDialog.h"
#include "economy/TurntableMng.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/MsgBoxDialog.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "startup/Global.h"
#include "widgets/MButton.h"
#include "wordplay/BallBase.h"
#include "wordplay/BonusWordsControl.h"
#include "wordplay/GameBase.h"
#include "wordplay/ItemBall.h"
#include "wordplay/TutorialsControl.h"

namespace {

constexpr float kSlide = 0.5f;
constexpr engine::Vec3 kBouncePunch{0, 20, 0};
constexpr float kBounceSeconds = 1;
constexpr float kWheelIconTurn = 1.8f;
constexpr engine::Vec3 kWheelRise{0, -200, 0};
constexpr float kWheelRiseSeconds = 0.3f;
// Shared by the flying letter's move and its shrinking; the word-hint button stays off for the
// same time.
constexpr float kHintFlight = 1;
const char* const kTrail = "Skeletons/Trailing";

engine::Node* StorageNode(const engine::Handle<BonusWordsControl>& storage) {
    BonusWordsControl* s = storage.Get();
    return s ? s->GetNode() : nullptr;
}

// Null in gives null out, so callers can pass a handle's Get() directly and test only the
// resulting node.
engine::Node* NodeOf(engine::Component* c) {
    return c ? c->GetNode() : nullptr;
}

void SlideIn(engine::Node* n, engine::Vec3 origin, engine::Vec3 off) {
    if (n) TweenMgr::MoveByOff(n, origin, off, kSlide);
}

void SlideOut(engine::Node* n, engine::Vec3 origin, engine::Vec3 off) {
    if (n) TweenMgr::MoveToOff(n, origin, off, kSlide);
}

void PutAway(engine::Node* n, engine::Vec3 origin, engine::Vec3 off) {
    if (n) n->SetLocalPosition(origin + off);
}

void Play(std::string_view sound) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(sound);
}

// A missing node, child or text component leaves everything as it was, without an error.
void SetChildText(engine::Node* n, const char* path, const std::string& text) {
    engine::Node* child = n ? n->Find(path) : nullptr;
    if (engine::Text* t = child ? child->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

void SetChildActive(engine::Node* n, const char* path, bool active) {
    if (engine::Node* child = n ? n->Find(path) : nullptr) child->SetActive(active);
}

}  // namespace

// Takes over only the references and prices. The origins and the background alpha are left out
// because Awake measures them on the object itself. A new reference field has to be added here and
// in RemapRefs.
MenuControl::MenuControl(const MenuControl& other)
    : ComponentOf(other),
      tfMoney(other.tfMoney),
      tfBtnMenu(other.tfBtnMenu),
      tfLevelInfo(other.tfLevelInfo),
      pWordStorageCtrl(other.pWordStorageCtrl),
      tfPropBtnLayer(other.tfPropBtnLayer),
      btnBtnHintWord(other.btnBtnHintWord),
      btnBtnHintBall(other.btnBtnHintBall),
      btnGetLuck(other.btnGetLuck),
      imgColliderBG(other.imgColliderBG),
      nHintBallPrice(other.nHintBallPrice),
      nHintWordPrice(other.nHintWordPrice) {}

void MenuControl::RemapRefs(const engine::RefMap& map) {
    map.Remap(tfMoney);
    map.Remap(tfBtnMenu);
    map.Remap(tfLevelInfo);
    map.Remap(pWordStorageCtrl);
    map.Remap(tfPropBtnLayer);
    map.Remap(btnBtnHintWord);
    map.Remap(btnBtnHintBall);
    map.Remap(btnGetLuck);
    map.Remap(imgColliderBG);
}

bool MenuControl::wheelOffersSpin() {
    return Global::pTurntable().Judge(false);
}

void MenuControl::Awake() {
    // These positions must be read before anything moves the nodes: MenuBtnShow compares against
    // them to tell whether a node is away, and every slide starts from or returns to them.
    if (engine::Node* n = tfMoney.Get()) vBtnMoneyOrigin = n->LocalPosition();
    if (engine::Node* n = tfBtnMenu.Get()) vBtnMenuOrigin = n->LocalPosition();
    if (engine::Node* n = tfLevelInfo.Get()) vLevelInfoOrigin = n->LocalPosition();
    if (engine::Node* n = StorageNode(pWordStorageCtrl)) vBtnStorageOrigin = n->LocalPosition();
    if (engine::Node* n = tfPropBtnLayer.Get()) vPropBtnLayerOrigin = n->LocalPosition();
    if (engine::Node* n = NodeOf(btnGetLuck.Get())) vBtnGetLuckOrigin = n->LocalPosition();
    if (engine::Image* bg = imgColliderBG.Get()) fImgColliderBGAlpha = bg->color.a;

    SetChildText(NodeOf(btnBtnHintWord.Get()), "ImageGold/Text", std::to_string(nHintWordPrice));
    SetChildText(NodeOf(btnBtnHintBall.Get()), "ImageGold/Text", std::to_string(nHintBallPrice));
    UpdatePropBallHintNum(0, 0);
    UpdatePropWordHintNum(0, 0);

    DispatcherMgr::On("StopHintWord", this, &MenuControl::StopHintWord);
    DispatcherMgr::On("StopHintBallCondition", this, &MenuControl::StopHintBallCondition);
    DispatcherMgr::On("AddHintBallCondition", this, &MenuControl::AddHintBallCondition);
    DispatcherMgr::On("UpdateBallHint", this, &MenuControl::UpdatePropBallHintNum);
    DispatcherMgr::On("UpdateWordHint", this, &MenuControl::UpdatePropWordHintNum);

    if (engine::Node* luck = NodeOf(btnGetLuck.Get())) {
        // Hidden until the countdown in CheckOpenTurntable brings it up. The icon's turning is set
        // up once here and loops without end, so a showing does not have to start it.
        luck->SetActive(false);
        if (engine::Node* icon = luck->Find("Image")) {
            icon->SetLocalRotation(0);
            // A full turn ends at the angle it began with, so the restart of each loop does not
            // show, and linear easing keeps the speed even across it.
            engine::Tweens::Rotate(icon, -360, kWheelIconTurn)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
        }
    }
}

void MenuControl::OnDisable() {
    // The countdown and the showing carry the same id, so this ends whichever of them is running.
    engine::Tweens::KillById(kIdTurntable);
}

void MenuControl::OnDestroy() {
    // The bounces loop without end and would not stop by themselves.
    engine::Tweens::KillById(kIdHintWordBounce);
    engine::Tweens::KillById(kIdHintBallBounce);
}

void MenuControl::Init() {
    MenuBtnShow();
    if (BonusWordsControl* storage = pWordStorageCtrl.Get()) storage->Init();
    PlayHintWord();
    nHintBallCondition = 0;
    CheckOpenTurntable();
}

void MenuControl::MenuBtnShow() {
    // The three that stay at a win slide in only when they are away.
    if (engine::Node* n = tfMoney.Get(); n && n->LocalPosition() != vBtnMoneyOrigin)
        SlideIn(n, vBtnMoneyOrigin, kMoneyOff);
    if (engine::Node* n = tfBtnMenu.Get(); n && n->LocalPosition() != vBtnMenuOrigin)
        SlideIn(n, vBtnMenuOrigin, kMenuOff);
    if (engine::Node* n = tfLevelInfo.Get(); n && n->LocalPosition() != vLevelInfoOrigin)
        SlideIn(n, vLevelInfoOrigin, kLevelInfoOff);
    SlideIn(StorageNode(pWordStorageCtrl), vBtnStorageOrigin, kStorageOff);
    SlideIn(tfPropBtnLayer.Get(), vPropBtnLayerOrigin, kPropLayerOff);
    if (engine::Image* bg = imgColliderBG.Get()) {
        // Starts from clear, so the fade always runs up to the full alpha that Awake recorded,
        // whatever the last hide left behind.
        bg->color.a = 0;
        TweenMgr::FadeGraphic(bg, fImgColliderBGAlpha, 1);
    }
}

// The animated form leaves the menu button and the level info where they are; the instant form
// puts these two away as well. In both, `b_money` decides whether the money goes too.
void MenuControl::MenuBtnHide(bool b_money, bool b_ani) {
    if (b_ani) {
        if (b_money) SlideOut(tfMoney.Get(), vBtnMoneyOrigin, kMoneyOff);
        SlideOut(StorageNode(pWordStorageCtrl), vBtnStorageOrigin, kStorageOff);
        SlideOut(tfPropBtnLayer.Get(), vPropBtnLayerOrigin, kPropLayerOff);
        if (engine::Image* bg = imgColliderBG.Get()) TweenMgr::FadeGraphic(bg, 0, 0.6f);
        return;
    }
    if (b_money) PutAway(tfMoney.Get(), vBtnMoneyOrigin, kMoneyOff);
    PutAway(tfBtnMenu.Get(), vBtnMenuOrigin, kMenuOff);
    PutAway(tfLevelInfo.Get(), vLevelInfoOrigin, kLevelInfoOff);
    PutAway(StorageNode(pWordStorageCtrl), vBtnStorageOrigin, kStorageOff);
    PutAway(tfPropBtnLayer.Get(), vPropBtnLayerOrigin, kPropLayerOff);
    if (engine::Image* bg = imgColliderBG.Get()) bg->color.a = 0;
}

// `lift` is the total height above the original place, not a step: going from 0 to 30 moves the
// row by 30, then 50 moves it by 20 more, and 0 brings it back down by 50. Repeating a value does
// nothing.
void MenuControl::SetBottomLift(float lift) {
    const float by = lift - fBottomLift_;
    if (by == 0) return;
    fBottomLift_ = lift;
    const engine::Vec3 up{0, by, 0};
    auto raise = [&up](engine::Node* node, engine::Vec3& origin) {
        // The origin moves together with the node. If only the node moved, the next slide would
        // take it back to the unlifted place; a node that is away keeps its distance from its
        // origin.
        origin = origin + up;
        if (!node) return;
        // A slide under way ends where it was going before the whole row moves.
        engine::Tweens::KillByTarget(node, true);
        node->SetLocalPosition(node->LocalPosition() + up);
    };
    raise(tfPropBtnLayer.Get(), vPropBtnLayerOrigin);
    raise(StorageNode(pWordStorageCtrl), vBtnStorageOrigin);
    raise(NodeOf(btnGetLuck.Get()), vBtnGetLuckOrigin);
}

void MenuControl::HideBtnMoney() {
    SlideOut(tfMoney.Get(), vBtnMoneyOrigin, kMoneyOff);
}

// ---- badges and bounces

void MenuControl::RefreshBadge(engine::Button* button, int count) {
    engine::Node* n = NodeOf(button);
    if (!n) return;
    // Exactly one of the two is shown: the gold price when no prop is held, otherwise the number.
    // With 3 held, the badge reads 3 and the price is hidden.
    SetChildActive(n, "ImageGold", count == 0);
    SetChildActive(n, "ImageNumber", count != 0);
    if (count != 0) SetChildText(n, "ImageNumber/Text", std::to_string(count));
}

// The two arguments only fit the event's signature; the count is read from the props.
void MenuControl::UpdatePropBallHintNum(int, int) {
    RefreshBadge(btnBtnHintBall.Get(), Global::pProp().PropNum(PropID::BallHint));
}

void MenuControl::UpdatePropWordHintNum(int, int) {
    RefreshBadge(btnBtnHintWord.Get(), Global::pProp().PropNum(PropID::WordHint));
}

void MenuControl::Bounce(engine::Button* button, const char* id, float delay) {
    engine::Node* n = NodeOf(button);
    if (!n) return;
    engine::Tweens::KillById(id);
    // A bounce killed halfway can leave the button off its place. The punch starts from the
    // current position, so without this reset the offset would stay. It relies on the button
    // resting at zero within its parent.
    n->SetLocalPosition({0, 0, 0});
    engine::Tweens::PunchPosition(n, kBouncePunch, kBounceSeconds, 2, 0.5f)
        .SetLoops(-1)
        .SetDelay(delay)
        .SetId(id);
}

void MenuControl::PlayHintWord() {
    engine::Node* n = NodeOf(btnBtnHintWord.Get());
    // A button that is not visible, such as one still locked, gets no bounce.
    if (!n || !n->ActiveInHierarchy()) return;
    Bounce(btnBtnHintWord.Get(), kIdHintWordBounce, kHintWordIdleSeconds);
}

// Does not end the bouncing for good: the running bounce is killed and a new one is set up behind
// the full idle delay. The button is quiet for kHintWordIdleSeconds after each use and then starts
// again.
void MenuControl::StopHintWord() {
    PlayHintWord();
}

void MenuControl::AddHintBallCondition() {
    // The call that brings the count up to kMissesBeforeBallBounce starts the bounce and sets the
    // count back to zero, so the next start needs as many calls again.
    if (++nHintBallCondition < kMissesBeforeBallBounce) return;
    Bounce(btnBtnHintBall.Get(), kIdHintBallBounce, 0);
    nHintBallCondition = 0;
}

void MenuControl::StopHintBallCondition() {
    // The button is put back only if a bounce was really stopped; otherwise its position is not
    // touched.
    if (engine::Tweens::KillById(kIdHintBallBounce) > 0)
        if (engine::Node* n = NodeOf(btnBtnHintBall.Get())) n->SetLocalPosition({0, 0, 0});
    nHintBallCondition = 0;
}

// ---- lucky-wheel shortcut

void MenuControl::CheckOpenTurntable() {
    engine::Node* luck = NodeOf(btnGetLuck.Get());
    // While the shortcut is on screen a call changes nothing, so a word found meanwhile does not
    // cut the showing short. Otherwise the countdown starts again from its full length.
    if (luck && luck->ActiveSelf()) return;
    engine::Tweens::KillById(kIdTurntable);
    engine::Handle<MenuControl> self(this);
    TweenMgr::DelayCall(kWheelCountdown, [self] {
        MenuControl* menu = self.Get();
        if (!menu) return;
        engine::Node* shortcut = NodeOf(menu->btnGetLuck.Get());
        GameBase* game = Global::pMain().Get();
        TutorialsControl* tutorials = game ? game->pTutorialsCtrl.Get() : nullptr;
        const bool tutorial = tutorials && tutorials->IsPlay();
        // Checked when the countdown ends, not when it starts, because a tutorial or the wheel's
        // state may have changed by then. If the shortcut cannot be offered now, another full
        // countdown runs.
        if (!shortcut || tutorial || !wheelOffersSpin()) {
            menu->CheckOpenTurntable();
            return;
        }
        // Each showing starts from the recorded origin, which SetBottomLift may have moved since
        // the last one.
        shortcut->SetLocalPosition(menu->vBtnGetLuckOrigin);
        shortcut->SetActive(true);
        engine::Sequence show = engine::Tweens::NewSequence();
        // The same id as the countdown, so a click on the shortcut or OnDisable can stop the
        // showing at any point, its final callback included.
        show.SetId(kIdTurntable);
        TweenMgr::FadeInMoveBy(shortcut, kWheelRise, kWheelRiseSeconds, true, show);
        show.AppendInterval(kWheelShown);
        TweenMgr::FadeInMoveBy(shortcut, kWheelRise, kWheelRiseSeconds, false, show);
        show.AppendCallback([self] {
            MenuControl* m = self.Get();
            if (!m) return;
            // Has to come before the restart below, since CheckOpenTurntable returns at once while
            // the shortcut is active.
            if (engine::Node* n = NodeOf(m->btnGetLuck.Get())) n->SetActive(false);
            m->CheckOpenTurntable();
        });
    }).SetId(kIdTurntable);
}

void MenuControl::ClickTurntable(MButton*) {
    // Without this the showing would run on behind the dialog, and its last callback would start a
    // new countdown while the wheel is open.
    engine::Tweens::KillById(kIdTurntable);
    if (engine::Node* n = NodeOf(btnGetLuck.Get())) n->SetActive(false);
    auto* dialog = SceneMgr::AddNode<TurntableDialog>(TurntableDialog::kTemplate);
    if (!dialog) {
        // With no dialog there is no closing to restart the countdown, so it is restarted here.
        CheckOpenTurntable();
        return;
    }
    // Its closing re-arms the countdown.
    engine::Handle<MenuControl> self(this);
    dialog->closeCallback = [self] {
        if (MenuControl* menu = self.Get()) menu->CheckOpenTurntable();
    };
    dialog->Show(false);
}

// ---- props

void MenuControl::UnlockFunc(const std::string& name) {
    engine::Node* layer = tfPropBtnLayer.Get();
    // Unlocking either hint also gives one prop, so its first use costs no gold, and the badge is
    // refreshed to show it. The other two names only make their control visible, and an unknown
    // name does nothing.
    if (name == "HintWord") {
        SetChildActive(layer, "ButtonHintWord", true);
        Global::pProp().ModifyByID(PropID::WordHint, 1, true);
        UpdatePropWordHintNum(0, 0);
    } else if (name == "HintBall") {
        SetChildActive(layer, "ButtonHintBall", true);
        Global::pProp().ModifyByID(PropID::BallHint, 1, true);
        UpdatePropBallHintNum(0, 0);
    } else if (name == "Refresh") {
        SetChildActive(layer, "ButtonRefresh", true);
    } else if (name == "BonusWords") {
        if (engine::Node* storage = StorageNode(pWordStorageCtrl)) storage->SetActive(true);
    }
}

// Nothing here touches the board itself: the press is announced through events and counted.
void MenuControl::ClickPropRefresh() {
    Play("button");
    DispatcherMgr::Emit("TutorialsTouchProp");
    DispatcherMgr::Emit("ContinueForce");
    AttributionEvents::PropsRefreshUseTimes();
}

// Tries a held prop first, then gold, then the store. With 2 props held, one is used and the gold
// is untouched; with none held, a price of 100 and 100 gold, the gold is spent; with 80 gold, the
// store opens. True means paid, and the caller applies the hint itself. False means `apply` was
// handed on and may run later or not at all, so the caller must not apply it.
bool MenuControl::Pay(PropID prop, int price, SDKADV::REWARD_PLACE place, std::function<void()> apply) {
    if (Global::pProp().PropNum(prop) >= 1) {
        Global::pProp().ModifyByID(prop, -1, true);
        if (prop == PropID::BallHint) UpdatePropBallHintNum(0, 0);
        if (prop == PropID::WordHint) UpdatePropWordHintNum(0, 0);
        return true;
    }
    if (Global::pProp().money() >= price) {
        Global::pProp().ModifyByID(PropID::Money, -price, true);
        return true;
    }
    _StoreDialog(place, price, std::move(apply));
    return false;
}

void MenuControl::ClickPropHintBall() {
    DispatcherMgr::Emit("TutorialsTouchProp");
    DispatcherMgr::Emit("StopHintWord");
    DispatcherMgr::Emit("StopHintBallCondition");
    GameBase* game = Global::pMain().Get();
    BallBase* board = game ? game->pBallCtrl.Get() : nullptr;
    ItemBall* ball = board ? board->GetHintBall() : nullptr;
    // Leaves before Pay, so nothing is charged when there is no ball to hint.
    if (!ball) return;
    engine::Handle<MenuControl> self(this);
    engine::Handle<ItemBall> target(ball);
    // May run much later, after the store and a video, so it holds handles and does nothing if the
    // menu or the ball is gone. The hint still goes to the ball chosen at the press.
    auto apply = [self, target] {
        MenuControl* menu = self.Get();
        ItemBall* b = target.Get();
        if (menu && b) menu->_ClickPropHintBall(b);
    };
    if (Pay(PropID::BallHint, nHintBallPrice, SDKADV::REWARD_PLACE::AdGotBollTips, apply))
        _ClickPropHintBall(ball);
}

void MenuControl::_ClickPropHintBall(ItemBall* ball) {
    Play("hint_item");
    if (engine::Node* ring = ball->tfHint.Get()) ring->SetActive(true);
    ball->pLetter = ball->pLetterTmp;
    AttributionEvents::LevelBallUse(Global::nCurLevel());
    AttributionEvents::PropsBalluseTimes();
    AnalyticsEvents::TipsBoll(Global::nCurLevel(), Global::bFirstDay());
    // LevelWin::Record passes this counter on with the events of the win.
    if (Global::pCurLevel()) ++Global::pCurLevel()->nBollTipsUseCount;
}

void MenuControl::ClickPropHintWord() {
    DispatcherMgr::Emit("TutorialsTouchProp");
    DispatcherMgr::Emit("StopHintWord");
    DispatcherMgr::Emit("StopHintBallCondition");
    GameBase* game = Global::pMain().Get();
    engine::Node* tf = game ? game->GetHintLetter() : nullptr;
    // As with the ball hint, a missing target ends the press before any payment.
    if (!tf) return;
    engine::Handle<MenuControl> self(this);
    engine::Handle<engine::Node> target(tf);
    auto apply = [self, target] {
        MenuControl* menu = self.Get();
        engine::Node* letter = target.Get();
        if (menu && letter) menu->_ClickPropHintWord(letter);
    };
    if (Pay(PropID::WordHint, nHintWordPrice, SDKADV::REWARD_PLACE::AdGotLetterTips, apply))
        _ClickPropHintWord(tf);
}

void MenuControl::_ClickPropHintWord(engine::Node* tf) {
    Play("hint_item");
    engine::Button* button = btnBtnHintWord.Get();
    engine::Node* from = NodeOf(button);
    if (!from) from = GetNode();
    // The cell is only switched on when the flight ends, so the button stays off until then.
    if (button) button->interactable = false;

    engine::Node* copy = engine::Node::Instantiate(*tf, from);
    // The copy is made from a cell that is not revealed yet, so it has to be switched on itself.
    copy->SetActive(true);
    if (engine::Node* trail = LoadMgr::LoadNode(kTrail)) trail->SetParent(copy, false);
    // Set while the copy is still a child of the button, where zero means the button's own place;
    // the change of parent comes after it.
    copy->SetLocalPosition({0, 0, 0});
    if (engine::Node* parent = GetNode()->Parent())
        if (engine::Node* tutorial = parent->Find("TutorialsObject")) copy->SetParent(tutorial, true);
    copy->SetLocalScale({2, 2, 1});
    engine::Tweens::Scale(copy, engine::Vec3{1, 1, 1}, kHintFlight);

    engine::Handle<MenuControl> self(this);
    engine::Handle<engine::Node> letter(tf), flyer(copy);
    // The target position is read once at take-off. On landing the cell, the flyer and the button
    // are each tested on their own, so one that is gone does not keep the others from being
    // finished.
    engine::Tweens::Move(copy, tf->WorldPosition(), kHintFlight).OnComplete([self, letter, flyer] {
        if (engine::Node* cell = letter.Get()) {
            cell->SetActive(true);
            if (engine::Node* parent = cell->Parent())
                if (engine::Node* effect = parent->Find("reach_eff")) effect->SetActive(true);
            TweenMgr::ScaleMaxToMin(cell, 2, 1, 0.5f);
        }
        if (engine::Node* f = flyer.Get()) engine::Node::Destroy(f);
        if (MenuControl* menu = self.Get())
            if (engine::Button* b = menu->btnBtnHintWord.Get()) b->interactable = true;
    });

    // Counted at take-off, not on landing, so a hint whose flight is cut off still counts.
    AttributionEvents::LevelHintsUse(Global::nCurLevel());
    AttributionEvents::PropsLetterUseTimes();
    AnalyticsEvents::TipsLetter(Global::nCurLevel(), Global::bFirstDay());
    if (Global::pCurLevel()) ++Global::pCurLevel()->nLetterTipsUseCount;
}

void MenuControl::_StoreDialog(SDKADV::REWARD_PLACE place, int price, std::function<void()> callback) {
    StoreDialog* store = Global::CreateStoreDialog(false);
    // Runs when the store closes. If the player now has enough gold, nothing is applied or
    // charged; if not, a message box offers the hint for a video.
    auto afterStore = [place, price, callback = std::move(callback)] {
        if (Global::pProp().money() >= price) return;  // pressing the hint again uses the gold
        MsgBoxDialog* box = Global::CreateMsgBox("Get extra 1 hints.", "WATCH");
        if (!box) return;
        engine::Handle<MsgBoxDialog> boxHandle(box);
        box->func_callback_sure = [place, callback, boxHandle] {
            Global::ShowRewardedVideo(
                [callback, boxHandle](const std::string& result) {
                    // Any other result gives no hint and leaves the box open, so the video can be
                    // tried again.
                    if (result != "succ") return;
                    if (callback) callback();
                    if (MsgBoxDialog* b = boxHandle.Get()) b->Close();
                },
                place);
        };
    };
    // Without a store dialog there is no closing to wait for, so the video offer follows at once.
    if (!store) {
        afterStore();
        return;
    }
    store->func_callback_close = std::move(afterStore);
}

void MenuControl::ClickMenu() {
    Play("button");
    auto* dialog = LoadMgr::LoadRes<MainMenuDialog>(MainMenuDialog::kTemplate);
    if (!dialog) return;
    // Without a top root the dialog keeps the parent it was loaded with and is still shown.
    if (engine::Node* top = SceneMgr::tfTopRoot().Get()) dialog->GetNode()->SetParent(top, false);
    // The level stands still while the menu is open; the dialog resumes it.
    dialog->Show(true, [] { engine::Tweens::PauseAll(); });
}
