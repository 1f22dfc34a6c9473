#pragma once

#include <string>

#include "engine/core/Component.h"

// Moves an element's edges clear of the notch and the home bar on the phone models that have
// them (on the desktop the model never matches and nothing moves).
class iPhoneXFitMono : public engine::ComponentOf<iPhoneXFitMono> {
public:
    bool bUpOffset = true;
    bool bDownOffset = false;

    static bool IsNotchedModel(const std::string& model);

protected:
    void Awake() override;

private:
    // Moves the bottom edge up (positive) keeping the top edge, or the top edge down.
    void RaiseBottom(float by);
    void LowerTop(float by);
};
