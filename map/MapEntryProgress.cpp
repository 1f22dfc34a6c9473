/*
 * Adds frame time to the progress until it reaches 1; the next update makes the final report and
 * calls onDone, once.
 */
#include "map/MapEntryProgress.h"

#include <cstdio>

#include "engine/time/Time.h"
#include "foundation/SceneMgr.h"

void MapEntryProgress::Update() {
    if (bDone) return;
    if (progressValue < 1) {
        progressValue += engine::Time::DeltaTime();
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", progressValue * 100);
        SceneMgr::SetProgress(text, progressValue);
        return;
    }
    bDone = true;
    SceneMgr::SetProgress("100%", 1.0f);
    if (onDone) onDone();
}
