/*
 * Turns a time into a transform offset, and reads the settings for it from JSON. The offset
 * depends on nothing but the settings and the time, so any moment can be evaluated in any order.
 */
#include "engine/anim/Motion.h"

#include <cmath>
#include <numbers>

namespace engine {

// The unit of the amplitude depends on the kind, so one shared default would not do.
float Motion::DefaultAmplitude(Kind kind) {
    switch (kind) {
        case Kind::Pulse:
            return 0.1f;
        case Kind::Bob:
            return 10.0f;
        case Kind::Spin:
            return 360.0f;
        case Kind::None:
            break;
    }
    return 0;
}

Motion::Offset Motion::At(double t) const {
    Offset offset;
    // Returns the neutral offset (no shift, scale 1, no turn) and keeps a period of 0 out of the
    // divisions below.
    if (kind == Kind::None || period <= 0) return offset;
    const double phase = 2 * std::numbers::pi * t / period;
    switch (kind) {
        // With amplitude 0.1 and period 1, the scale is 1 at t = 0, peaks at 1.1 at t = 0.5 and is
        // back at 1 at t = 1.
        case Kind::Pulse:
            // Rests at 1 at the start and end of every period, so a loop joins smoothly.
            offset.scale = static_cast<float>(1 + amplitude * 0.5 * (1 - std::cos(phase)));
            break;
        case Kind::Bob:
            // Swings both ways: amplitude 10 and period 1 give +10 at 0.25 s and -10 at 0.75 s.
            offset.dy = static_cast<float>(amplitude * std::sin(phase));
            break;
        case Kind::Spin:
            // Amplitude 360 and period 2 at t = 2.5 give -90 degrees. The angle returns to 0 at
            // each period, which is seamless only for whole turns.
            offset.degrees = static_cast<float>(-amplitude * std::fmod(t, period) / period);
            break;
        case Kind::None:
            break;
    }
    return offset;
}

bool Motion::FromJson(const nlohmann::json& json, Motion& out, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object with a \"type\"";
        return false;
    }
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) {
        error = "type: expected \"pulse\", \"bob\" or \"spin\"";
        return false;
    }
    const std::string name = type->get<std::string>();
    // Filled locally and copied to out at the very end, so a failure leaves out untouched.
    Motion m;
    if (name == "pulse") {
        m.kind = Kind::Pulse;
    } else if (name == "bob") {
        m.kind = Kind::Bob;
    } else if (name == "spin") {
        m.kind = Kind::Spin;
    } else {
        error = "type: unknown motion \"" + name + "\" (pulse, bob or spin)";
        return false;
    }
    m.amplitude = DefaultAmplitude(m.kind);
    if (auto a = json.find("amplitude"); a != json.end()) {
        if (!a->is_number()) {
            error = "amplitude: expected a number";
            return false;
        }
        m.amplitude = a->get<float>();
    }
    if (auto p = json.find("period"); p != json.end()) {
        if (!p->is_number() || p->get<float>() <= 0) {
            error = "period: expected a number above 0";
            return false;
        }
        m.period = p->get<float>();
    }
    // At -1 the scale would reach 0 in mid-period, and MotionApplier divides by the scale it
    // applied last.
    if (m.kind == Kind::Pulse && m.amplitude <= -1) {
        error = "amplitude: a pulse must keep the scale above 0";
        return false;
    }
    out = m;
    return true;
}

}  // namespace engine
