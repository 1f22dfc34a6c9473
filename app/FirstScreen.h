#pragma once

// Builds the first screen: the canvas with the three layer roots (save node, main root, top
// root) that the screen manager switches screens under.
class FirstScreen {
public:
    static void Build();
};
