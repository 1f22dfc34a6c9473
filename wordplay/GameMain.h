#pragma once

#include "engine/core/Handle.h"
#include "wordplay/GameBase.h"

class InfoControl;

// The controller of normal levels: starts a level (events, counters, title), shows the word
// panel and the board once the title has gone, and hides them for the next level.
class GameMain : public engine::ComponentOf<GameMain, GameBase> {
public:
    engine::Handle<InfoControl> pInfoCtrl;

    void InitLevel() override;
    void ShowLevel() override;
    void HideLevel() override;
    void OnLastWordFound() override;
    engine::Node* GetHintLetter() override;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Start() override;
};
