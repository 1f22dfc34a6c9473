#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

// The wheel's motion: it speeds up to `velocity` over `AcceleateTime`, turns at speed until
// `minTime`, then eases onto the stop angle of the chosen sector eight turns further on and
// calls back.
class Turntable : public engine::ComponentOf<Turntable> {
public:
    enum class State { None = 0, Start = 1, End = 2 };

    // The rotating wheel.
    engine::Handle<engine::Node> node;
    float AcceleateTime = 1;
    // Degrees per second at full speed.
    int velocity = 3000;
    float minTime = 3;
    std::function<void()> finishCallback;
    float _tmpAngle = 0;
    float _time = 0;
    float _endAngle = 0;
    State curState = State::None;

    // Turns onto sector `areaId`, a few degrees off its centre, and calls `callback` there.
    void StartRotate(int areaId, std::function<void()> callback);
    // The same with the jitter given (-5 to 4 degrees).
    void StartRotateTo(int areaId, int jitter, std::function<void()> callback);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Update() override;
};
