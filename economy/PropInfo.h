#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One good shown on a store row: its picture (fixed by the template) and its amount.
struct PropInfo {
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> numTex;
};
