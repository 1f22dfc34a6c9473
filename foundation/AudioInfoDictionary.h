#pragma once

#include <string>

#include "foundation/AudioInfo.h"
#include "foundation/SerializableDictionary.h"

// The sound table: sound name to clip and volume, set with the audio manager as content.
class AudioInfoDictionary : public SerializableDictionary<std::string, AudioInfo> {
public:
    using SerializableDictionary<std::string, AudioInfo>::SerializableDictionary;
};
