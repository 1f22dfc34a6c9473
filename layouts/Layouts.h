#pragma once

// Registers every screen and dialog template of the game.
class Layouts {
public:
    static void RegisterAll();
};
