/*
 * Converts a sound entry to and from JSON, storing the clip as its resource path.
 */
#include "foundation/AudioInfo.h"

void to_json(nlohmann::json& j, const AudioInfo& info) {
    j = nlohmann::json{{"clip", info.clip && !info.clip->Path().empty() ? nlohmann::json(info.clip->Path())
                                                                        : nlohmann::json(nullptr)},
                       {"volume", info.volume}};
}

void from_json(const nlohmann::json& j, AudioInfo& info) {
    // Starting from the defaults keeps none of the entry's old values when a key is absent or the
    // clip is null.
    info = AudioInfo{};
    if (auto clip = j.find("clip"); clip != j.end() && clip->is_string())
        info.clip = engine::AudioClip::Load(clip->get<std::string>());
    if (auto volume = j.find("volume"); volume != j.end()) volume->get_to(info.volume);
}
