#pragma once

// "GameScene": the level screen — background and dimming layer, the word panel at the top,
// the spelled-letters preview, the play field with its floor and walls, the board and its
// ball template, the bonus-word counter and the gold counter.
class GameSceneLayout {
public:
    static void Register();
};
