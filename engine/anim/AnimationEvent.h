#pragma once

#include <string>
#include <utility>

namespace engine {

// A call placed at a time on a clip: when playback passes `time`, every component on the
// player's node that receives animation events is told `functionName` with the parameters.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;

    static AnimationEvent At(float time, std::string functionName, std::string stringParameter = {}) {
        AnimationEvent event;
        event.time = time;
        event.functionName = std::move(functionName);
        event.stringParameter = std::move(stringParameter);
        return event;
    }

    bool operator==(const AnimationEvent&) const = default;
};

}  // namespace engine
