/*
 * Checks SerializableDictionary as an insertion-ordered map that is stored as two parallel JSON
 * arrays, m_keys and m_values. Storing fills those arrays from the entries, and loading rebuilds
 * the entries from them and then clears them. The tests go through nlohmann::json and also call
 * OnBeforeStore and OnAfterLoad directly, covering wrapped values, damaged arrays, duplicate keys
 * and copies.
 */
#include "foundation/SerializableDictionary.h"

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct AudioInfo {
    std::string path;
    float volume = 1;
    bool operator==(const AudioInfo&) const = default;
};
// The generated to_json and from_json are found by argument-dependent lookup, so this must stand
// in the namespace of AudioInfo. Reading requires both members to be present.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AudioInfo, path, volume)

class AudioInfoDictionary : public SerializableDictionary<std::string, AudioInfo> {};

using ListStorage = SerializableDictionaryStorage<std::vector<int>>;
// The third parameter selects the storage form, in which each list is wrapped in an object with a
// "data" member.
class ListDictionary : public SerializableDictionary<int, std::vector<int>, ListStorage> {};

template <class Dict>
std::vector<std::remove_const_t<typename Dict::value_type::first_type>> KeysOf(const Dict& dict) {
    // The key in value_type may be const, and a vector cannot hold const elements.
    std::vector<std::remove_const_t<typename Dict::value_type::first_type>> keys;
    for (const auto& [key, value] : dict) keys.push_back(key);
    return keys;
}

TEST(SerializableDictionaryTest, RoundTripsThroughJsonInInsertionOrder) {
    AudioInfoDictionary sounds;
    sounds.Set("win", {"Audio/win", 0.8f});
    sounds.Set("click", {"Audio/click", 1});
    sounds.Set("bonus", {"Audio/bonus", 0.5f});
    sounds.Set("win", {"Audio/win2", 0.7f});  // keeps its place

    const nlohmann::json stored = sounds;
    EXPECT_EQ(stored.at("m_keys"), nlohmann::json({"win", "click", "bonus"}));
    EXPECT_EQ(stored.at("m_values")[0], nlohmann::json({{"path", "Audio/win2"}, {"volume", 0.7f}}));

    // Goes through text as a saved file would. The order survives because the keys are in an
    // array, not in the members of a JSON object.
    const auto loaded = nlohmann::json::parse(stored.dump()).get<AudioInfoDictionary>();
    EXPECT_EQ(KeysOf(loaded), (std::vector<std::string>{"win", "click", "bonus"}));
    ASSERT_NE(loaded.Find("bonus"), nullptr);
    EXPECT_EQ(*loaded.Find("bonus"), (AudioInfo{"Audio/bonus", 0.5f}));
    // The arrays serve only for the transfer and are released once the entries are rebuilt.
    EXPECT_FALSE(loaded.m_keys.has_value());
    EXPECT_FALSE(loaded.m_values.has_value());
}

TEST(SerializableDictionaryTest, StorageKindWrapsEachValueInData) {
    ListDictionary steps;
    steps.Set(2, {4, 5});
    steps.Set(1, {});
    const nlohmann::json stored = steps;
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"m_keys":[2,1],"m_values":[{"data":[4,5]},{"data":[]}]})"));

    const auto loaded = stored.get<ListDictionary>();
    EXPECT_EQ(KeysOf(loaded), (std::vector<int>{2, 1}));
    EXPECT_EQ(*loaded.Find(2), (std::vector<int>{4, 5}));
}

TEST(SerializableDictionaryTest, DamagedArraysLeaveTheMapAsItWas) {
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"lengths differ", R"({"m_keys":["a","b"],"m_values":[1]})"},
        {"values missing", R"({"m_keys":["a"]})"},
        {"keys null", R"({"m_keys":null,"m_values":[1]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE((nlohmann::json::parse(c.json).get<SerializableDictionary<std::string, int>>().empty()));

        SerializableDictionary<std::string, int> existing;
        existing.Set("kept", 3);
        // Loads over a filled dictionary; get<>() above can only show what happens to a new one.
        from_json(nlohmann::json::parse(c.json), existing);
        EXPECT_EQ(existing.size(), 1u);
        EXPECT_EQ(*existing.Find("kept"), 3);
    }
}

TEST(SerializableDictionaryTest, LoadingALaterDuplicateKeyOverwrites) {
    SerializableDictionary<std::string, int> dict;
    dict.Set("old", 1);
    // Fills the arrays by hand, as a load would. The entry "a" is set to 1, then to 3, and keeps
    // its first place; "old" disappears because loading replaces the contents.
    dict.m_keys = std::vector<std::string>{"a", "b", "a"};
    dict.m_values = std::vector<int>{1, 2, 3};
    dict.OnAfterLoad();
    EXPECT_EQ(KeysOf(dict), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*dict.Find("a"), 3);
}

TEST(SerializableDictionaryTest, BeforeStoreFillsTheArraysAndCopyFromReplacesEntries) {
    const std::map<std::string, int> source{{"x", 1}, {"y", 2}};
    // A std::map iterates in key order, so x and y come first and the later z follows them.
    SerializableDictionary<std::string, int> dict(source);
    dict.Set("z", 3);
    dict.OnBeforeStore();
    EXPECT_EQ(dict.m_keys, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(dict.m_values, (std::vector<int>{1, 2, 3}));

    SerializableDictionary<std::string, int> copy;
    copy.Set("gone", 9);
    copy.CopyFrom(dict);
    EXPECT_EQ(KeysOf(copy), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_FALSE(copy.ContainsKey("gone"));
    // A copy has its own index: changing it leaves the original alone.
    copy.Remove("x");
    // Indexing an absent key adds it at the end.
    copy["w"] = 4;
    EXPECT_EQ(KeysOf(copy), (std::vector<std::string>{"y", "z", "w"}));
    EXPECT_EQ(KeysOf(dict), (std::vector<std::string>{"x", "y", "z"}));
}

}  // namespace
