#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

// One entry of the sound table: the clip and the volume it plays at.
struct AudioInfo {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
};

// In content: {"clip": "Audio/button", "volume": 0.8}. The clip is loaded by its resource path
// (a missing one is logged and leaves the entry silent); the volume defaults to 1.
void to_json(nlohmann::json& j, const AudioInfo& info);
void from_json(const nlohmann::json& j, AudioInfo& info);
