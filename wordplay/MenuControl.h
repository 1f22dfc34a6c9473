#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "economy/inventory/PropID.h"
#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/SDKADV.h"

class BonusWordsControl;
class ItemBall;
class MButton;

// The buttons around the play field: gold counter, menu button, level caption, bonus-word
// counter, the layer of prop buttons and the lucky-wheel shortcut. Slides them in with each
// level and out at a win, keeps the hint buttons' badges and prices, makes them bounce for
// attention, and charges props or gold for hints (the store, then a rewarded video, when the
// player cannot pay).
class MenuControl : public engine::ComponentOf<MenuControl> {
public:
    engine::Handle<engine::Node> tfMoney;
    engine::Handle<engine::Node> tfBtnMenu;
    engine::Handle<engine::Node> tfLevelInfo;
    engine::Handle<BonusWordsControl> pWordStorageCtrl;
    // Holds "ButtonHintWord", "ButtonHintBall" and "ButtonRefresh".
    engine::Handle<engine::Node> tfPropBtnLayer;
    engine::Handle<engine::Button> btnBtnHintWord;
    engine::Handle<engine::Button> btnBtnHintBall;
    engine::Handle<MButton> btnGetLuck;
    engine::Handle<engine::Image> imgColliderBG;
    int nHintBallPrice = 0;
    int nHintWordPrice = 0;
    int nHintBallCondition = 0;
    engine::Vec3 vBtnMoneyOrigin, vBtnMenuOrigin, vLevelInfoOrigin, vBtnStorageOrigin, vPropBtnLayerOrigin,
        vBtnGetLuckOrigin;
    float fImgColliderBGAlpha = 0;

    // Offsets of each element when hidden, in canvas units.
    static constexpr engine::Vec3 kMoneyOff{300, 0, 0};
    static constexpr engine::Vec3 kMenuOff{-300, 0, 0};
    static constexpr engine::Vec3 kLevelInfoOff{0, 300, 0};
    static constexpr engine::Vec3 kStorageOff{-300, 0, 0};
    static constexpr engine::Vec3 kPropLayerOff{0, -800, 0};

    static constexpr float kHintWordIdleSeconds = 30;
    static constexpr int kMissesBeforeBallBounce = 3;
    static constexpr float kWheelCountdown = 15;
    static constexpr float kWheelShown = 15;

    // Timed-action ids.
    static constexpr const char* kIdTurntable = "CheckOpenTurntable";
    static constexpr const char* kIdHintWordBounce = "StopAniBtnHintWord";
    static constexpr const char* kIdHintBallBounce = "StopAniBtnHintBall";

    MenuControl() = default;
    // A copy has the references and prices, not the run's counters.
    MenuControl(const MenuControl& other);

    // With each level: slides the menu in, sets the bonus-word counter up, arms the bounces
    // and the lucky-wheel countdown.
    void Init();
    void MenuBtnShow();
    // b_money: the gold counter goes too; b_ani: slides (else everything is put away at once).
    void MenuBtnHide(bool b_money, bool b_ani);
    void HideBtnMoney();
    // The bottom row (prop layer, bonus-word counter, lucky-wheel shortcut) and its resting
    // places stand `lift` higher than laid out: the space an advert banner takes.
    void SetBottomLift(float lift);
    float BottomLift() const { return fBottomLift_; }

    // Handlers of "UpdateBallHint" / "UpdateWordHint"; the arguments are not read.
    void UpdatePropBallHintNum(int last, int now);
    void UpdatePropWordHintNum(int last, int now);

    void PlayHintWord();
    void StopHintWord();
    void AddHintBallCondition();
    void StopHintBallCondition();

    // The lucky-wheel countdown; every found word restarts it.
    void CheckOpenTurntable();
    // A tutorial unlocks one of kUnlockNames: its button shows (the hints with one free use).
    void UnlockFunc(const std::string& name);
    static constexpr std::array<std::string_view, 4> kUnlockNames{"HintWord", "HintBall", "Refresh",
                                                                  "BonusWords"};

    void ClickPropRefresh();
    void ClickPropHintBall();
    void ClickPropHintWord();
    void ClickTurntable(MButton* button);
    void ClickMenu();

    void RemapRefs(const engine::RefMap& map) override;

    // Whether the lucky wheel offers a video spin inside a level now.
    static bool wheelOffersSpin();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshBadge(engine::Button* button, int count);
    // The price is paid with a prop, else with gold, else through the store and then a video
    // (which applies the hint itself). True when paid now.
    bool Pay(PropID prop, int price, SDKADV::REWARD_PLACE place, std::function<void()> apply);
    void _StoreDialog(SDKADV::REWARD_PLACE place, int price, std::function<void()> callback);
    void _ClickPropHintBall(ItemBall* ball);
    void _ClickPropHintWord(engine::Node* tf);
    void Bounce(engine::Button* button, const char* id, float delay);

    float fBottomLift_ = 0;
};
