/*
 * Zeroes a level's three play counters and leaves its content untouched.
 */
#include "config/LevelData.h"

void LevelData::Init() {
    nLetterTipsUseCount = 0;
    nBollTipsUseCount = 0;
    nFindBonusWordCount = 0;
}
