/*
 * Shows the next level's number, starts the map music and clears the loading-screen entry flag
 * whenever it becomes active.
 */
#include "map/MapPreview.h"

#include <string>

#include "foundation/AudioMgr.h"
#include "startup/Global.h"

void MapPreview::OnEnable() {
    if (engine::Text* text = textLevel.Get()) text->SetText("Level " + std::to_string(Global::nMaxLevel + 1));
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayMusic("music_001");
    if (Global::bFromLoadingSceneEnter) Global::bFromLoadingSceneEnter = false;
}
