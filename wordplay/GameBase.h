#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "wordplay/LevelWin.h"

class BallBase;
class MenuControl;
class TutorialsControl;

// The controller of a level screen, shared by normal levels and the daily challenge: music,
// background and theme, the level title, and the win sequence when the panel has shown the
// last word. The running controller is Global::pMain().
class GameBase : public engine::Component {
public:
    engine::Handle<BallBase> pBallCtrl;
    engine::Handle<MenuControl> pMenuCtrl;
    engine::Handle<TutorialsControl> pTutorialsCtrl;
    engine::Handle<engine::Text> textTitle;
    engine::Vec2 vTextTitleOrigin;
    engine::Handle<engine::RawImage> imgBackground;
    engine::Handle<engine::RawImage> imgMaskBG;
    float fMaskBGAlpha = 0;
    // The piggy bank's share of the level just won, handed to its end-of-level dialog.
    int nWinPigGold = 0;
    // The win of the level being played, saved when its last word was found; the win
    // sequence and the win dialog show it.
    std::optional<LevelWin::Result> winRecord;

    virtual void InitLevel() = 0;
    virtual void ShowLevel() = 0;
    virtual void HideLevel() = 0;
    // The letter of the word panel the letter hint should reveal next, or none.
    virtual engine::Node* GetHintLetter() = 0;

    // The board has just taken the level's last word: the win is saved now, before any
    // animation (the daily challenge saves nothing here).
    virtual void OnLastWordFound() {}
    // Whether the level being played is won: the autoplay bot and the driver wait for the
    // next one from here.
    virtual bool LevelWon() const { return winRecord.has_value(); }

    void InitTitle();
    // Called by the word panel once the last word has been shown.
    void OpenWinDialog();
    // The win dialog ("Prefab/WinDialog", named "WinDialog"), shown; after the piggy bank's.
    static void OpenResultDialog();
    void ShowMaskBG();
    void HideMaskBG();
    // The chosen theme's background ("ChooseTheme").
    void ChangeBackground();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    GameBase() = default;
    GameBase(const GameBase&) = default;
    // The creation hook.
    void Awake() override;
    // The start hook.
    void Start() override;
    void OnDestroy() override;
    // The first step of every win: the menu buttons slide away (the money button stays) and
    // the pending lucky-wheel check stops.
    void BeginWinSequence();
};
