/*
 * Gives one game context its own state for nine foundation classes, one Install call each; Lang's
 * call, for one, only creates empty state, so its texts are read later, by LoadTable or the first
 * Get.
 */
#include "foundation/FoundationLayer.h"

#include "foundation/AudioMgr.h"
#include "foundation/CurrentComponent.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/Lang.h"
#include "foundation/LoadMgr.h"
#include "foundation/MBezier.h"
#include "foundation/MDebug.h"
#include "foundation/SceneMgr.h"
#include "foundation/StorageMgr.h"
#include "foundation/TweenMgr.h"

void InstallFoundationLayer(engine::Context& context) {
    StorageMgr::Install(context);
    DispatcherMgr::Install(context);
    MDebug::Install(context);
    LoadMgr::Install(context);
    TweenMgr::Install(context);
    SceneMgr::Install(context);
    CurrentComponent<AudioMgr>::Install(context);
    Lang::Install(context);
    MBezier::Install(context);
}
