#pragma once

// "Main", the first screen: the canvas with the three layer roots (save node, main root,
// top root), the start-up components and the audio manager with the game's sound table.
class MainSceneLayout {
public:
    static void Register();
};
