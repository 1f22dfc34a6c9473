#pragma once

// "MapScene": for now the preview of the map, with the level to play next and the entry
// loading bar.
class MapSceneLayout {
public:
    static void Register();
};
