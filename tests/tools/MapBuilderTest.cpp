// The generated maps hold together: with the level file, with their pages' trail and gardens,
// with the map marks, and under the game's own reader and state rules.

#include "tools/contentgen/MapBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ContentReader.h"
#include "config/MapContentRules.h"
#include "config/MapReader.h"
#include "map/MapRules.h"
#include "tests/config/ContentFixture.h"
#include "tools/contentgen/Catalogue.h"

using namespace contentgen;

namespace {

// Shared by the builder, the expected map count and the configurer file, so that they agree on
// where the last map ends.
constexpr int kLevels = 300;

class MapBuilderTest : public ContentFixture {
protected:
    // A fixed default seed makes each run check the same maps; a test that wants others passes its
    // own.
    static std::vector<PlannedMap> Maps(std::uint64_t seed = 20261223) {
        Rng rng(seed);
        return MapBuilder::Build(kLevels, rng);
    }
    // A generated map as the game reads it.
    static MapSpots Decoded(const PlannedMap& map) {
        // The generated text goes through the same parse and decode as the game's files, so a
        // field that is misnamed or has the wrong type shows up here. A mere note fails the test
        // as well, and a failed decode yields an empty MapSpots after the failure is recorded.
        const std::string file = MapReader::MapFile(map.id);
        auto json = ContentReader::Parse(file, MapBuilder::MapFile(map));
        EXPECT_TRUE(json.Ok());
        ContentReader::Notes notes;
        auto spots = ContentReader::Decode<MapSpots>(file, json.Value(), &notes);
        EXPECT_TRUE(spots.Ok()) << (spots.Ok() ? "" : spots.Error().Message());
        for (const auto& note : notes) ADD_FAILURE() << note.Message();
        return spots.Ok() ? spots.Value() : MapSpots{};
    }
};

}  // namespace

TEST_F(MapBuilderTest, EveryLevelOnceOnTheTrailInPlayOrderWithChestsAndHarvestLevels) {
    const auto maps = Maps();
    ASSERT_EQ(static_cast<int>(maps.size()), MapBuilder::MapCount(kLevels));
    // Runs on across maps instead of restarting, so a level that is skipped, repeated or out of
    // order fails at its place, and the final check against kLevels catches a missing tail.
    int next = 1;
    for (const PlannedMap& map : maps) {
        const MapSpots spots = Decoded(map);
        ASSERT_EQ(spots.bgs.size(), static_cast<std::size_t>(MapBuilder::kPagesPerMap)) << map.id;
        // A set drops duplicates, so equal sizes mean that no page appears twice on one map.
        EXPECT_EQ(std::set<std::string>(spots.bgs.begin(), spots.bgs.end()).size(), spots.bgs.size())
            << map.id;
        const float height = static_cast<float>(spots.bgs.size() * MapPages::kHeight);
        // The kinds of the map's pages, bottom first: "page_4" is kind 4.
        std::vector<int> kinds;
        for (const std::string& bg : spots.bgs) kinds.push_back(std::stoi(bg.substr(bg.find('_') + 1)));
        // The trail in record order: levels and chests, each on the trail, one after another.
        std::vector<engine::Vec2> trail;
        // Records give a type and an index into that type's list. Flowers are skipped because they
        // stand beside the trail and have no place in its order.
        for (const SpotRecord& r : spots.Records()) {
            if (r.type == MapSpotType::Flower) continue;
            const engine::Vec2 pos =
                r.type == MapSpotType::Lv ? spots.lvs[r.index].pos : spots.chests[r.index].pos;
            EXPECT_NEAR(pos.x, MapPages::TrailX(kinds, pos.y), 1.0) << map.id;
            EXPECT_GT(pos.y, 100);
            EXPECT_LT(pos.y, height - 200);
            if (!trail.empty()) {
                // Height must rise strictly from one record to the next, and the straight-line
                // distance must exceed 130 so that neighbours do not crowd each other. The first
                // spot of a map has nothing to be compared with.
                EXPECT_GT(pos.y, trail.back().y) << map.id;
                EXPECT_GT((pos - trail.back()).Length(), 130) << map.id;
            }
            if (r.type == MapSpotType::Lv) {
                const LvSpot& lv = spots.lvs[r.index];
                EXPECT_EQ(lv.lv, next++) << map.id;
                // Turns a level number into its place on its map, counted from 1: level 1 gives 1,
                // level kLevelsPerMap gives kLevelsPerMap, and the level after that gives 1 again.
                const bool harvest = (lv.lv - 1) % Catalogue::kLevelsPerMap + 1 == Catalogue::kReapAt;
                EXPECT_EQ(lv.lType, harvest ? LvType::OutputTime : LvType::Ordinary) << lv.lv;
            } else {
                // A chest comes right after the level it waits for.
                const ChestSpot& chest = spots.chests[r.index];
                // `next` has already moved past the level just read, so next - 1 is that level.
                // After level 7, for instance, `next` is 8 and a chest here must open at 7.
                EXPECT_EQ(chest.unlock, next - 1);
                EXPECT_EQ(chest.unlock % Catalogue::kChestEvery, 0);
                EXPECT_EQ(chest.cType, ChestType::Gold);
                // The chest behind the map's last level pays 100 gold, any earlier one 50.
                EXPECT_EQ(MapRules::ChestGold(chest), chest.unlock == spots.MaxLv() ? 100 : 50);
            }
            trail.push_back(pos);
        }
        EXPECT_EQ(spots.MaxLv(), map.maxLv);
    }
    EXPECT_EQ(next - 1, kLevels);
}

TEST_F(MapBuilderTest, BedsStandInTheGardensAndGrowWithTheMapsLevels) {
    for (const PlannedMap& map : Maps()) {
        const MapSpots spots = Decoded(map);
        const int first = spots.lvs.front().lv;
        // Places count from 1, so the first level is itself place 1 and one is taken off.
        const int harvest = first + Catalogue::kReapAt - 1;
        ASSERT_EQ(spots.flowers.size(), static_cast<std::size_t>(MapBuilder::kBedsPerMap)) << map.id;
        std::set<int> kinds;
        int output = 0;
        for (std::size_t g = 0; g < spots.flowers.size(); ++g) {
            const FlowersSpot& bed = spots.flowers[g];
            kinds.insert(bed.fId);
            // Flower kinds are numbered from 1 and the price table from 0. The sum is compared
            // below with the output the plan states.
            output += MapBuilder::kPrices[static_cast<std::size_t>(bed.fId - 1)];
            // Beds start at strictly rising levels; two starting together would break the
            // one-at-a-time unlocking checked below.
            if (g > 0) EXPECT_GT(bed.unlock[0], spots.flowers[g - 1].unlock[0]) << map.id;
            // Every plot gets its seedling while the bed grows, and stands in a garden of its page.
            for (const FlowerSpot& plot : bed.group) {
                EXPECT_GE(plot.unlock, bed.unlock[0]) << map.id;
                // The last seedling comes at least two levels before the bed is grown. A bed with
                // the thresholds 3 and 8 may have plots opening at 3 to 6.
                EXPECT_LE(plot.unlock, bed.unlock[1] - 2) << map.id;
                // Plot heights are measured from the bottom of the whole map. The division finds
                // the page, and `y` below is the height within that page, which is what the garden
                // centres are given in.
                const int page = static_cast<int>(plot.pos.y / MapPages::kHeight);
                const int pageKind = std::stoi(spots.bgs[static_cast<std::size_t>(page)].substr(5));
                const double y = plot.pos.y - page * MapPages::kHeight;
                bool inGarden = false;
                for (int k = 0; k < 2; ++k) {
                    const auto& garden = MapPages::kGardens[static_cast<std::size_t>(k)];
                    const double dx = (plot.pos.x - garden.x) / MapPages::kGardenRadiusX;
                    const double dy = (y - garden.y) / MapPages::kGardenRadiusY;
                    // Inside the ellipse the scaled offsets satisfy dx² + dy² < 1. One garden that
                    // this kind of page really has is enough, hence the |= over both.
                    inGarden |= MapPages::HasGarden(pageKind, k) && dx * dx + dy * dy < 1;
                }
                EXPECT_TRUE(inGarden) << "map " << map.id << " plot at " << plot.pos.x << ", " << plot.pos.y;
            }
        }
        EXPECT_EQ(kinds.size(), spots.flowers.size()) << "one bed per kind on map " << map.id;
        EXPECT_EQ(map.output, output);

        // Passing the map's OutputTime level plants exactly one bed (the unlock sequence), and
        // the harvest it opens already has a grown bed to pay for.
        int candidates = 0, grown = 0;
        // Playing the harvest level moves the player from `harvest` to harvest + 1. The state
        // before that step and the level after it decide whether a bed is a candidate; the bools
        // add up as 0 or 1.
        for (const FlowersSpot& bed : spots.flowers) {
            const auto before = MapRules::BedState(bed, harvest);
            candidates += MapRules::IsUnlockCandidate(before, bed, harvest + 1);
            grown += MapRules::BedState(bed, harvest + 1) == FlowerGroupStatus::Unlock;
        }
        EXPECT_EQ(candidates, 1) << map.id;
        EXPECT_GE(grown, 1) << map.id;
        // By the map's end every bed is grown.
        for (const FlowersSpot& bed : spots.flowers)
            EXPECT_EQ(MapRules::BedState(bed, spots.MaxLv() + 1), FlowerGroupStatus::Unlock) << map.id;
    }
}

TEST_F(MapBuilderTest, GeneratedFilesPassEveryMapRule) {
    const auto maps = Maps();
    std::filesystem::create_directories(Root() / "Json" / "CfgMaps");
    std::filesystem::create_directories(Root() / "MapBgs");
    auto write = [&](const std::string& path, const std::string& text) {
        // Binary mode keeps line endings as generated. The stream is a temporary, so the file is
        // flushed and closed before the next statement, and so before the validator reads it.
        std::ofstream(Root() / path, std::ios::binary) << text;
    };
    // The pictures hold only the text "png": the map rules need the files to be present, not to be
    // real images.
    for (int page = 1; page <= MapPages::kKinds; ++page)
        write("MapBgs/page_" + std::to_string(page) + ".png", "png");
    for (const PlannedMap& map : maps) write(MapBuilder::MapPath(map.id), MapBuilder::MapFile(map));
    write("Json/CfgMaps/FlowersOutPut.json", MapBuilder::FlowersOutPutFile(maps));
    write("Json/cfg_flower.json", MapBuilder::FlowerFile());
    write("Json/map_info.json", MapBuilder::MapInfoFile(maps));
    write("Json/Configurer.json", Catalogue::Configurer(kLevels));

    ContentValidator validator;
    // Fills in the content that the map rules build on, so it is added ahead of them. The levels
    // are blank, as only their number is of use here.
    validator.AddRule("read", [](ContentCheck& check) {
        check.content.ltLevels = std::vector<LevelData>(kLevels);
        check.content.pConfigurer = ContentReader::LoadConfigurer(ContentReader::kConfigurerFile).Value();
        check.content.pMapInfo = ContentReader::LoadMapInfo(ContentReader::kMapInfoFile).Value();
    });
    MapContentRules::AddTo(validator);
    ContentCheck check = validator.Run(Root());
    for (const auto& v : check.Violations()) ADD_FAILURE() << v.Message();
    // The two are the flower table and its summary; what the "read" rule loads and the page
    // pictures are not counted.
    EXPECT_EQ(check.nFilesRead, 2 + static_cast<int>(maps.size()));
}

TEST_F(MapBuilderTest, OneSeedGivesTheSameMapsAnotherOtherPages) {
    const auto a = Maps(), b = Maps();
    ASSERT_EQ(a.size(), b.size());
    bool pagesDiffer = false;
    const auto c = Maps(7);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(MapBuilder::MapFile(a[i]), MapBuilder::MapFile(b[i]));
        // One differing map is enough, since two seeds may well agree on some maps. Equal seeds,
        // by contrast, must give identical text for every map.
        pagesDiffer |= a[i].bgs != c[i].bgs;
    }
    EXPECT_TRUE(pagesDiffer);
}

TEST(MapPagesTest, EveryKindOfPageJoinsAnyOtherAndTakesItsOwnCourse) {
    constexpr double H = MapPages::kHeight, d = 0.5;
    auto x = [](int kind, double y) { return MapPages::TrailX(kind, y); };
    // Central differences over half a unit to each side. At an edge they sample just outside the
    // page, at -0.5 or H + 0.5, so TrailX has to give a smooth course a little beyond both ends.
    auto slope = [&](int kind, double y) { return (x(kind, y + d) - x(kind, y - d)) / (2 * d); };
    auto bend = [&](int kind, double y) {
        return (x(kind, y + d) - 2 * x(kind, y) + x(kind, y - d)) / (d * d);
    };
    // Matching place, slope and bend at an edge lets any kind stand in for kind 1 in a stack
    // without a kink at the joint.
    for (int kind = 1; kind <= MapPages::kKinds; ++kind) {
        SCOPED_TRACE("page kind " + std::to_string(kind));
        // At both edges: on the centre line, with the first kind's slope and bend.
        for (double edge : {0.0, H}) {
            EXPECT_NEAR(x(kind, edge), 0, 1e-9);
            EXPECT_NEAR(slope(kind, edge), slope(1, edge), 1e-6);
            EXPECT_NEAR(bend(kind, edge), bend(1, edge), 1e-6);
        }
        double widest = 0, furthest = 0;
        for (double y = 0; y <= H; y += 1) {
            widest = std::max(widest, std::abs(x(kind, y)));
            // The sand keeps out of every garden.
            for (const MapPages::Point& g : MapPages::kGardens) {
                // Widening both radii by half the trail's width lets the centre line alone be
                // tested: while it is outside the larger ellipse, the sand's edge stays out of the
                // garden. All gardens are checked, even those this kind of page lacks.
                const double dx = (x(kind, y) - g.x) / (MapPages::kGardenRadiusX + MapPages::kTrailHalfWidth);
                const double dy = (y - g.y) / (MapPages::kGardenRadiusY + MapPages::kTrailHalfWidth);
                EXPECT_GT(dx * dx + dy * dy, 1) << "at height " << y;
            }
            // Tracks the largest gap to the previous kind at equal height. Kind 1 has no
            // predecessor and is left out.
            if (kind > 1) furthest = std::max(furthest, std::abs(x(kind, y) - x(kind - 1, y)));
        }
        // Level spots on the trail stay clear of the map's side buttons.
        EXPECT_LT(widest, 185);
        if (kind > 1) EXPECT_GT(furthest, 40) << "a course of its own, not the previous kind's";
    }
    // A stack of pages reads each page's own course.
    const std::vector<int> stack = {3, 5};
    // The stack is listed bottom first: height 300 falls on kind 3, and H + 300 falls on kind 5,
    // again at 300 within its page.
    EXPECT_DOUBLE_EQ(MapPages::TrailX(stack, 300), x(3, 300));
    EXPECT_DOUBLE_EQ(MapPages::TrailX(stack, H + 300), x(5, 300));
}
