/*
 * Stores one switch, off until it is set, and announces it after storing, so listeners read the
 * new value.
 */
#include "foundation/LargeLetters.h"

#include "foundation/DispatcherMgr.h"
#include "foundation/StorageMgr.h"

bool LargeLetters::IsOn() {
    return StorageMgr::GetBool(kKey, false);
}

void LargeLetters::Set(bool on) {
    StorageMgr::SetBool(kKey, on);
    DispatcherMgr::Emit(kChanged);
}
