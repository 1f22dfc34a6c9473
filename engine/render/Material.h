#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// A stand-in for a shader material: a named effect with float properties the renderer reads
// (for example the circle transition's "_Slider", the radius of the hole it leaves open).
class Material {
public:
    explicit Material(std::string effect = "") : effect_(std::move(effect)) {}
    const std::string& Effect() const { return effect_; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    bool HasProperty(const std::string& name) const { return floats_.count(name) != 0; }

private:
    std::string effect_;
    std::unordered_map<std::string, float> floats_;
};

}  // namespace engine
