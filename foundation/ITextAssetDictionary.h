#pragma once

#include "engine/resources/TextAsset.h"
#include "foundation/SerializableDictionary.h"

// Number to text file, set on a component as content: the tutorial controller's scripts by
// key. Stored as {"m_keys": [1, ...], "m_values": ["Tutorials/Level1", ...]}.
class ITextAssetDictionary : public SerializableDictionary<int, engine::TextAsset> {
public:
    using SerializableDictionary<int, engine::TextAsset>::SerializableDictionary;
};
