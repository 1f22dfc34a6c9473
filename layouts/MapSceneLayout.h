#pragma once

// "MapScene": the map's scroll view with its pools and buttons, the gold counter and the
// screen's controller.
class MapSceneLayout {
public:
    static void Register();
};
