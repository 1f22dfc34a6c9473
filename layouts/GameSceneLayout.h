#pragma once

#include <functional>
#include <memory>

#include "engine/core/Node.h"

class BallBase;
class GameBase;
class InfoBase;

// "GameScene": the level screen — background and dimming layer, the word panel at the top,
// the spelled-letters preview, the play field with its floor and walls, the board and its
// ball template, the bonus-word counter and the gold counter. The challenge screen is the same
// screen with its own controller, panel and board.
class GameSceneLayout {
public:
    // What differs between the level screens.
    struct ScreenKind {
        // Adds the screen's controller to its root.
        std::function<GameBase*(engine::Node* root)> addController;
        // Builds the panel (PanelNode, its component, FillPanel, its own parts) and hands it to
        // the controller.
        std::function<InfoBase*(engine::Node* scene, GameBase* game)> buildPanel;
        // Adds the board to its node and hands it the panel.
        std::function<BallBase*(engine::Node* node, InfoBase* panel)> addBoard;
        // Whether the screen plays the level tutorials.
        bool tutorials = false;
    };

    static void Register();
    static std::shared_ptr<engine::Node> BuildScreen(const char* name, const ScreenKind& kind);
    // The panel's node at the top of the screen.
    static engine::Node* PanelNode(engine::Node* scene);
    // The parts every panel has: fade group, frame, title, praise picture and ball burst.
    static void FillPanel(engine::Node* node, InfoBase* info);
};
