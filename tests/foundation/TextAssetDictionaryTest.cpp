#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "foundation/ITextAssetDictionary.h"
#include "foundation/STextAssetDictionary.h"
#include "tests/config/ContentFixture.h"

namespace {

using TextAssetDictionaryTest = ContentFixture;

// A text file is stored by its path and read again when the dictionary is loaded.
TEST_F(TextAssetDictionaryTest, TextFilesAreStoredByPathAndReadBackOnLoad) {
    WriteFile("Json/One", "[1]");
    WriteFile("Json/Two", "[2]");
    ITextAssetDictionary scripts;
    scripts.Set(2, engine::TextAsset::Load("Json/Two"));
    scripts.Set(1, engine::TextAsset::Load("Json/One"));
    const nlohmann::json stored = scripts;
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"m_keys": [2, 1], "m_values": ["Json/Two", "Json/One"]})"));

    WriteFile("Json/One", "[\"changed\"]");
    const auto loaded = stored.get<ITextAssetDictionary>();
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Find(1)->Text(), "[\"changed\"]") << "read as it is on loading";
    EXPECT_EQ(loaded.Find(2)->Path(), "Json/Two");

    // A named file that is missing loads as an asset without text; the names keep working.
    const auto named =
        nlohmann::json::parse(R"({"m_keys": ["a", "b"], "m_values": ["Json/One", "Json/Gone"]})")
            .get<STextAssetDictionary>();
    ASSERT_EQ(named.Count(), 2);
    EXPECT_TRUE(named.Find("a")->HasText());
    EXPECT_FALSE(named.Find("b")->HasText());
    EXPECT_EQ(named.Find("b")->Text(), "");
    EXPECT_TRUE(LogContains("no text resource \"Json/Gone\""));

    // Arrays of different lengths leave the map as it was.
    ITextAssetDictionary kept = scripts;
    nlohmann::json::parse(R"({"m_keys": [7, 8], "m_values": ["Json/One"]})").get_to(kept);
    EXPECT_EQ(kept.Count(), 2);
    EXPECT_TRUE(kept.ContainsKey(1));
}

}  // namespace
