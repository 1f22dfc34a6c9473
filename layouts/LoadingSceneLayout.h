#pragma once

// The loading screen template "LoadingScene": the game's title over its background and the
// loading bar ("Bar/Fill", a horizontal fill) with its label ("Bar/Text").
class LoadingSceneLayout {
public:
    static void Register();
};
