/*
 * Runs editor-written map drafts through the content generator and compares the resulting files
 * with the shipped ones. A draft starts as the JSON that the map editor's ShapeDataInputControl
 * builds, is parsed into a MapDraft, and goes with the shipped seed into MapDrafts::Files, which
 * returns texts keyed by path. An untouched draft must reproduce the shipped bytes, and an edited
 * one may change only its own map. Broken drafts and unsuitable draft folders must be refused with
 * an exact message that begins with a file name or names the folder.
 */
#include "tools/contentgen/MapDrafts.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "tests/support/GameTest.h"
#include "tools/contentgen/DifficultyCurve.h"
#include "tools/leveleditor/MapPageEditor.h"
#include "tools/leveleditor/ShapeDataInputControl.h"

namespace {

using contentgen::MapDraft;
using contentgen::MapDrafts;

// The seed the shipped content is generated with (README).
constexpr std::uint64_t kShippedSeed = 20261223;
// Map ids run from 1 to this number, while the vector of built maps counts from 0, so map 2 is
// maps[1].
constexpr int kShippedMaps = 15;

class MapDraftsTest : public GameTest {
protected:
    // The draft the authoring tool writes for shipped map `id`, untouched.
    static std::string EditorDraft(int id) {
        // gtest's ASSERT macros work only in functions that return void, so a failed build is
        // recorded with EXPECT and an empty string goes on to the parser.
        std::string error;
        auto editor = MapPageEditor::Build(id, &error);
        EXPECT_TRUE(editor) << error;
        if (!editor) return {};
        auto* shape = editor->GetComponentInChildren<ShapeDataInputControl>();
        return shape ? shape->BuildData().dump() : std::string();
    }
    static MapDraft Draft(int id) {
        std::string error;
        auto draft = MapDrafts::Parse(EditorDraft(id), "Map" + std::to_string(id) + ".json", &error);
        EXPECT_TRUE(draft) << error;
        // A failed parse leaves a default draft, so the helper can still return after the failure
        // is recorded.
        MapDraft d = draft.value_or(MapDraft{});
        // The id is set after parsing from the number the caller asked for; the refusal test does
        // the same before it calls Apply.
        d.id = id;
        return d;
    }
    static std::string Shipped(const std::string& path) {
        // Binary mode keeps line endings as they are on disk, which a byte-for-byte comparison
        // needs. A file that can't be opened reads as an empty string and so shows up as a
        // difference.
        std::ifstream in(engine::Resources::Root() / path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Generates the whole content set even when `drafts` holds a single map. On failure it returns
    // an empty map, so a later files.at() throws instead of comparing nothing.
    static std::map<std::string, std::string> Build(const std::map<int, MapDraft>& drafts) {
        std::string error;
        auto files =
            MapDrafts::Files(contentgen::DifficultyCurve::kNormalLevels, kShippedSeed, drafts, &error);
        EXPECT_TRUE(files) << error;
        return files.value_or(std::map<std::string, std::string>{});
    }
};

TEST_F(MapDraftsTest, DraftsOfTheShippedMapsRebuildThemByteForByte) {
    std::map<int, MapDraft> drafts;
    for (int id = 1; id <= kShippedMaps; ++id) drafts[id] = Draft(id);
    const auto files = Build(drafts);
    // 15 maps and 3 further files make 18. This must be an ASSERT-style check before the loop,
    // because the loop would pass without comparing anything if the result were empty.
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kShippedMaps) + 3);
    for (const auto& [path, text] : files) EXPECT_EQ(text, Shipped(path)) << path;
}

TEST_F(MapDraftsTest, AMovedSpotAndAPlotBroughtToTheFrontChangeOnlyThemselves) {
    MapDraft draft = Draft(1);
    ASSERT_GT(draft.lvs.size(), 1u);
    draft.lvs[1].x += 100;
    draft.lvs[1].y += 50;
    // The top plot of the lowest bed now stands in front of the trail.
    ASSERT_EQ(draft.fback.size(), 10u);
    // The first three fback entries are the lowest bed's plots, and the one with the greatest y is
    // its top. The size check above also keeps begin() + 3 in range.
    const auto topAt = std::max_element(draft.fback.begin(), draft.fback.begin() + 3,
                                        [](const auto& a, const auto& b) { return a.y < b.y; });
    // The point is copied before the erase, since topAt no longer refers to it afterwards. Adding
    // to ffront leaves iterators into fback valid.
    const contentgen::MapPages::Point top = *topAt;
    draft.ffront.push_back(top);
    draft.fback.erase(topAt);
    const auto files = Build({{1, draft}});
    auto map = nlohmann::json::parse(files.at("Json/CfgMaps/Map1.json"));
    auto shipped = nlohmann::json::parse(Shipped("Json/CfgMaps/Map1.json"));
    // The expected position is worked out from the shipped file with the same offsets as the draft
    // edit, so regenerated content needs no new numbers here.
    const nlohmann::json movedTo = {{"x", shipped["lvs"][1]["pos"]["x"].get<int>() + 100},
                                    {"y", shipped["lvs"][1]["pos"]["y"].get<int>() + 50}};
    EXPECT_EQ(map["lvs"][1]["pos"], movedTo);
    // With the one moved position put back, comparing the whole list shows that no other spot
    // changed.
    map["lvs"][1]["pos"] = shipped["lvs"][1]["pos"];
    EXPECT_EQ(map["lvs"], shipped["lvs"]);
    EXPECT_EQ(map["chests"], shipped["chests"]);
    EXPECT_EQ(map["flowers"], shipped["flowers"]) << "the same plots, thresholds and kinds";
    EXPECT_NE(map["order"], shipped["order"]);
    // The plot in front is created after the first trail spot above its bed's middle.
    const std::vector<int> order = map["order"];
    // `order` is one flat list of numbers with entries of two lengths. A 2 begins a flower entry
    // of three numbers (2, bed, plot); 0 begins a level spot and other values a chest, each with
    // one index after it. For example 0, 4, 2, 1, 3 reads as lvs[4] and then flowers[1].group[3].
    std::size_t plotAt = 0, spotAbove = 0;
    for (std::size_t i = 0; i < order.size();) {
        if (order[i] == 2) {
            const auto& pos = map["flowers"][order[i + 1]]["group"][order[i + 2]]["pos"];
            // plotAt and spotAbove are offsets into the flat list, not counts of entries.
            if (pos["x"] == static_cast<int>(top.x) && pos["y"] == static_cast<int>(top.y)) plotAt = i;
            i += 3;
            continue;
        }
        const auto& spot = map[order[i] == 0 ? "lvs" : "chests"][order[i + 1]]["pos"];
        // 0 doubles as "not found yet", so the first spot above y 300 is kept and later ones are
        // passed over.
        if (spotAbove == 0 && spot["y"].get<int>() > 300) spotAbove = i;
        i += 2;
    }
    // A spot entry takes two numbers, so an offset of 2 means the plot comes directly after that
    // spot, with nothing in between.
    EXPECT_EQ(plotAt, spotAbove + 2);
    for (const auto& [path, text] : files)
        if (path != "Json/CfgMaps/Map1.json") EXPECT_EQ(text, Shipped(path)) << path;

    // Opened again in the authoring tool, the built map gives back the same draft.
    const auto root =
        std::filesystem::temp_directory_path() / ("lf-drafts-root-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Json" / "CfgMaps");
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // editor reads a complete file.
    std::ofstream(root / "Json" / "CfgMaps" / "Map1.json") << files.at("Json/CfgMaps/Map1.json");
    // Shipped() reads through the same root, so the comparisons with shipped files have to be done
    // before this switch.
    engine::Resources::SetRoot(root);
    std::string error;
    auto editor = MapPageEditor::Build(1, &error);
    ASSERT_TRUE(editor) << error;
    const auto again = editor->GetComponentInChildren<ShapeDataInputControl>()->BuildData();
    EXPECT_EQ(again["ffront"], (nlohmann::json::array({{{"x", top.x}, {"y", top.y}}})));
    // Ten plots at the back less the one moved to the front.
    EXPECT_EQ(again["fback"].size(), 9u);
    EXPECT_EQ(again["lvs"][1], movedTo);
    std::filesystem::remove_all(root);
}

TEST_F(MapDraftsTest, ADraftThatDoesNotFitItsMapIsRefusedWithItsPath) {
    // `breakIt` spoils one thing in a copy of a good draft, and `error` is the full text expected,
    // with the JSON path of the fault.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> breakIt;
        std::string error;
    } cases[] = {
        {"a spot too few", [](nlohmann::json& d) { d["lvs"].erase(d["lvs"].size() - 1); },
         "Map2.json: /lvs: 23 spots, the map has 24 (its levels and chests in play order)"},
        {"a fourth bed",
         [](nlohmann::json& d) {
             // One extra marker is enough for a fourth bed, because beds are counted from the
             // markers of both lists together.
             d["ffront"].push_back({{"x", 0}, {"y", 3700}});
         },
         "Map2.json: /fback, /ffront: the flower markers make 4 beds, the map has 3"},
        {"a position that is not whole", [](nlohmann::json& d) { d["lvs"][3]["y"] = 10.5; },
         "Map2.json: /lvs/3/y: expected a whole number"},
        {"no pages", [](nlohmann::json& d) { d["bgs"] = nlohmann::json::array(); },
         "Map2.json: /bgs: expected an array of page names"},
        {"a missing list", [](nlohmann::json& d) { d.erase("fback"); }, "Map2.json: /fback: missing"},
    };
    const auto good = nlohmann::json::parse(EditorDraft(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json broken = good;
        c.breakIt(broken);
        std::string error;
        auto draft = MapDrafts::Parse(broken.dump(), "Map2.json", &error);
        // Parse sees only the draft, while Apply also has the map to compare with. A draft that
        // parses must therefore be refused by Apply, and either stage has to leave the same kind
        // of message in `error`.
        if (draft) {
            draft->id = 2;
            // The maps here are built from seed 1, not the shipped seed, and the messages still
            // expect 24 spots and 3 beds for map 2.
            contentgen::Rng rng(1);
            auto maps = contentgen::MapBuilder::Build(contentgen::DifficultyCurve::kNormalLevels, rng);
            EXPECT_FALSE(MapDrafts::Apply(*draft, maps[1], &error));
        }
        EXPECT_EQ(error, c.error);
    }

    // A folder holds drafts only, of maps that exist.
    const auto dir = std::filesystem::temp_directory_path() / ("lf-drafts-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would spoil the check that an empty
    // folder is refused.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_FALSE(MapDrafts::LoadFolder(dir.string(), &error));
    EXPECT_EQ(error, "no map draft in " + dir.string());
    // The content is a good draft of map 2, so only the number in the file name is out of range.
    // LoadFolder accepts it, and Files refuses it because 16 is above 15.
    std::ofstream(dir / "Map16.json") << good.dump();
    auto drafts = MapDrafts::LoadFolder(dir.string(), &error);
    ASSERT_TRUE(drafts) << error;
    EXPECT_FALSE(MapDrafts::Files(contentgen::DifficultyCurve::kNormalLevels, kShippedSeed, *drafts, &error));
    EXPECT_EQ(error, "Map16.json: there are maps 1 to 15");
    // One stray file makes the whole folder fail, although the draft beside it still loads by
    // itself.
    std::ofstream(dir / "notes.txt") << "x";
    EXPECT_FALSE(MapDrafts::LoadFolder(dir.string(), &error));
    EXPECT_EQ(error, "notes.txt: not a map draft (drafts are named Map<number>.json)");
    std::filesystem::remove_all(dir);
}

}  // namespace
