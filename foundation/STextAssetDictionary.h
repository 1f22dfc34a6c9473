#pragma once

#include <string>

#include "engine/resources/TextAsset.h"
#include "foundation/SerializableDictionary.h"

// Name to text file, set on a component as content, stored like ITextAssetDictionary.
class STextAssetDictionary : public SerializableDictionary<std::string, engine::TextAsset> {
public:
    using SerializableDictionary<std::string, engine::TextAsset>::SerializableDictionary;
};
