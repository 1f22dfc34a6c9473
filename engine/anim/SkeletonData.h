#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

// An animation description from Resources/Skeletons: the named animations (with their
// durations, wrap, events and stand-in motion), the skins and the stand-in sprite. Legacy
// clip players, state machines and skeletal animations all read this one format:
//
//   {
//     "sprite": "Skeletons/star",                 optional picture that stands in
//     "skins": ["default", "gold"],               optional; the first is the default
//     "animations": [                             at least one, names unique
//       {"name": "appear", "duration": 0.5,       seconds, required
//        "loop": false,                           or "wrap": "once" | "loop" | "clampForever"
//        "next": "idle",                          state machines: the state that follows
//        "motion": {"type": "pulse", "amplitude": 0.2, "period": 0.5},
//        "sprite": "Skeletons/star_big",
//        "events": [{"time": 0.25, "function": "OnAnimationFrame",
//                    "string": "", "float": 0, "int": 0}]}
//     ]
//   }
class SkeletonData {
public:
    std::string path;
    std::string sprite;
    std::vector<std::string> skins;
    std::vector<AnimationClip> animations;

    const AnimationClip* FindAnimation(std::string_view name) const;
    bool HasSkin(std::string_view name) const;

    // "<path>.json" under the Resources root, cached by path. A miss or a malformed file is
    // logged (the file and the JSON path) and answered with null.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    // Null with `error` ("animations[1].duration: ...") when the description is malformed.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& json, std::string& error);
    static void ClearCache();
};

}  // namespace engine
