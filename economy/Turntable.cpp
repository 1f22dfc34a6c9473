/*
 * Turns the wheel in two phases driven from Update and reports the stop through a callback.
 * StartRotateTo fixes the final angle up front; the first phase spins without regard to it, the
 * second closes in on it. Both phases turn towards smaller angles, so the direction does not
 * change between them.
 */
#include "economy/Turntable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "economy/TurntableMng.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

void Turntable::RemapRefs(const engine::RefMap& map) {
    map.Remap(node);
}

void Turntable::StartRotate(int areaId, std::function<void()> callback) {
    StartRotateTo(areaId, engine::Random::Range(-5, 5), std::move(callback));
}

void Turntable::StartRotateTo(int areaId, int jitter, std::function<void()> callback) {
    finishCallback = std::move(callback);
    const int angle = TurntableMng::StopAngle(areaId, jitter);
    _time = 0;
    curState = State::Start;
    // Clockwise (decreasing angle), eight whole turns beyond the stop angle.
    _endAngle = -2880.0f - static_cast<float>(angle % 360);
}

void Turntable::Update() {
    if (curState == State::None) return;
    engine::Node* wheel = node.Get();
    if (!wheel) {
        curState = State::None;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    _time += dt;
    if (curState == State::Start) {
        const float speed = std::clamp(_time / AcceleateTime, 0.0f, 1.0f) * static_cast<float>(velocity);
        float z = std::fmod(wheel->LocalRotation() - dt * speed, 360.0f);
        if (z < 0) z += 360.0f;
        wheel->SetLocalRotation(z);
        if (_time > minTime) {
            // The same direction as a value in -360 .. 0, from which the wheel eases on.
            _tmpAngle = z - 360.0f;
            curState = State::End;
        }
        return;
    }
    // Covers the fraction dt of the remaining way, so the wheel slows as it nears; the clamp keeps
    // a frame longer than a second from overshooting.
    _tmpAngle += (_endAngle - _tmpAngle) * std::clamp(dt, 0.0f, 1.0f);
    wheel->SetLocalRotation(_tmpAngle);
    if (std::fabs(_tmpAngle - _endAngle) <= 1.0f) {
        curState = State::None;
        // Moved out first, so the callback may start another spin without overwriting itself while
        // it runs.
        if (auto callback = std::move(finishCallback)) callback();
    }
}
