#pragma once

#include "engine/core/Component.h"

// Fades its object in when it starts (through its opacity group, added when missing).
class TweenFade : public engine::ComponentOf<TweenFade> {
public:
    float fDelay = 0.3f;
    float fAlphaStart = 0;
    float fAlphaEnd = 1;

protected:
    void Start() override;
};
