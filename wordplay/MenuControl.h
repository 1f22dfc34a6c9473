#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

class BonusWordsControl;

// The buttons around the play field: gold counter, menu button, level caption, bonus-word
// counter and the layer of prop buttons, slid in with each level and out at a win.
class MenuControl : public engine::ComponentOf<MenuControl> {
public:
    engine::Handle<engine::Node> tfMoney;
    engine::Handle<engine::Node> tfBtnMenu;
    engine::Handle<engine::Node> tfLevelInfo;
    engine::Handle<BonusWordsControl> pWordStorageCtrl;
    engine::Handle<engine::Node> tfPropBtnLayer;
    engine::Handle<engine::Image> imgColliderBG;
    int nHintBallCondition = 0;
    engine::Vec3 vBtnMoneyOrigin, vBtnMenuOrigin, vLevelInfoOrigin, vBtnStorageOrigin, vPropBtnLayerOrigin;
    float fImgColliderBGAlpha = 0;

    // Offsets of each element when hidden, in canvas units.
    static constexpr engine::Vec3 kMoneyOff{300, 0, 0};
    static constexpr engine::Vec3 kMenuOff{-300, 0, 0};
    static constexpr engine::Vec3 kLevelInfoOff{0, 300, 0};
    static constexpr engine::Vec3 kStorageOff{-300, 0, 0};
    static constexpr engine::Vec3 kPropLayerOff{0, -800, 0};

    // With each level: slides the menu in and sets the bonus-word counter up.
    void Init();
    void MenuBtnShow();
    // b_money: the gold counter goes too; b_ani: slides (else everything is put away at once).
    void MenuBtnHide(bool b_money, bool b_ani);
    void HideBtnMoney();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
};
