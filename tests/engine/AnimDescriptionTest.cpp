/*
 * Checks how JSON descriptions of skeletons and particle systems become data objects, and what is
 * reported when they are wrong. Most tests hand inline JSON to FromJson, which returns null and
 * fills an error text that starts with the JSON path of the fault. The others go through Load,
 * which finds a file under the resource root, logs failures and caches results by path. As those
 * caches outlive a test, the fixture clears them after every one. The malformed cases for both
 * formats share one parameter struct.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleSystemData.h"
#include "engine/anim/SkeletonData.h"
#include "engine/resources/Resources.h"
#include "tests/support/engine/EngineTest.h"

using engine::ParticleSystemData;
using engine::SkeletonData;
using engine::WrapMode;

namespace {

class AnimDescriptionTest : public EngineTest {
protected:
    void TearDown() override {
        // The caches are static and keyed by path, so without this an object loaded in one test
        // could answer for the same path in the next, even under another resource root.
        SkeletonData::ClearCache();
        ParticleSystemData::ClearCache();
        EngineTest::TearDown();
    }
};

// Walks the real content folders, so a newly added description is covered without touching this
// test.
TEST_F(AnimDescriptionTest, EveryShippedDescriptionLoads) {
    namespace fs = std::filesystem;
    int loaded = 0;
    for (const char* folder : {"Skeletons", "Particles"}) {
        const fs::path dir = engine::Resources::Root() / folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& file : fs::directory_iterator(dir)) {
            if (file.path().extension() != ".json") continue;
            // Load takes the folder and the file name without its extension, such as
            // "Skeletons/star".
            const std::string path = std::string(folder) + "/" + file.path().stem().string();
            const bool ok = std::string(folder) == "Skeletons" ? SkeletonData::Load(path) != nullptr
                                                               : ParticleSystemData::Load(path) != nullptr;
            EXPECT_TRUE(ok) << path;
            ++loaded;
        }
    }
    // Without this, folders holding no JSON files would pass with nothing checked.
    EXPECT_GT(loaded, 0);
    // Turns every logged line into a failure, so a description that loads but causes a complaint
    // is caught too.
    for (const auto& line : LogLines()) ADD_FAILURE() << line;
}

TEST_F(AnimDescriptionTest, SkeletonDescriptionReadsEveryMember) {
    // The two events of "open" are listed out of order on purpose, and "idle" and "pop" leave out
    // "wrap" so that their modes have to be derived.
    auto json = nlohmann::json::parse(R"({
        "sprite": "Skeletons/box",
        "skins": ["wood", "gold"],
        "animations": [
            {"name": "open", "duration": 0.8, "wrap": "clampForever", "sprite": "Skeletons/box_open",
             "motion": {"type": "bob", "amplitude": 4},
             "events": [{"time": 0.6, "function": "late"}, {"time": 0.2, "function": "early", "string": "s",
                         "float": 1.5, "int": 3}]},
            {"name": "idle", "duration": 1, "loop": true},
            {"name": "pop", "duration": 0.3, "next": "idle"}
        ]})");
    std::string error;
    auto data = SkeletonData::FromJson(json, error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(data->sprite, "Skeletons/box");
    EXPECT_EQ(data->skins, (std::vector<std::string>{"wood", "gold"}));
    const auto* open = data->FindAnimation("open");
    // The later lines read through this pointer, so a missing animation has to end the test here.
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->wrapMode, WrapMode::ClampForever);
    EXPECT_EQ(open->sprite, "Skeletons/box_open");
    EXPECT_EQ(open->motion.kind, engine::Motion::Kind::Bob);
    EXPECT_FLOAT_EQ(open->motion.amplitude, 4);
    // The motion gives no period, so this is the default and not a value from the JSON.
    EXPECT_FLOAT_EQ(open->motion.period, 1);
    ASSERT_EQ(open->events.size(), 2u);
    EXPECT_EQ(open->events[0].functionName, "early");  // kept in time order
    EXPECT_EQ(open->events[0].stringParameter, "s");
    EXPECT_FLOAT_EQ(open->events[0].floatParameter, 1.5f);
    EXPECT_EQ(open->events[0].intParameter, 3);
    // The "loop" flag alone is enough to give the looping mode; with neither "loop" nor "wrap", as
    // in "pop", the animation plays once.
    EXPECT_EQ(data->FindAnimation("idle")->wrapMode, WrapMode::Loop);
    EXPECT_EQ(data->FindAnimation("pop")->wrapMode, WrapMode::Once);
    EXPECT_EQ(data->FindAnimation("pop")->next, "idle");
}

// Also shows how little a valid skeleton needs: one animation with a name and a duration.
TEST_F(AnimDescriptionTest, SkinsDefaultToOne) {
    std::string error;
    auto data = SkeletonData::FromJson(
        nlohmann::json::parse(R"({"animations": [{"name": "a", "duration": 1}]})"), error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(data->skins, (std::vector<std::string>{"default"}));
}

// One broken description: the name becomes the test's name, and the error is the text that the
// reported message must begin with.
struct Malformed {
    const char* name;
    const char* json;
    const char* error;
    // The test framework finds this overload through the struct's namespace and prints the case's
    // name instead of a dump of its bytes.
    friend void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }
};

// A suite of its own for each format, so that the shared struct can run against different parsers.
class SkeletonMalformedTest : public AnimDescriptionTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(SkeletonMalformedTest, NamesTheJsonPath) {
    std::string error;
    // The text must still be well-formed JSON: parse throws on a syntax error, before FromJson is
    // reached.
    EXPECT_EQ(SkeletonData::FromJson(nlohmann::json::parse(GetParam().json), error), nullptr);
    // A search limited to position 0 is a test for a prefix, so the message may go on with details
    // that the case does not list.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// Each case is built around one broken rule. An empty animation list and a missing one give the
// same message. An event at 2 s in an animation of 1 s lies after its end. In "LoopWithNext" the
// animation names itself, so the target exists and the loop is what makes it wrong. The second of
// two equal names or skins is the one reported, hence index 1. Case names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Skeletons, SkeletonMalformedTest,
    ::testing::Values(
        Malformed{"NotAnObject", "[]", "(root): expected an object"},
        Malformed{"NoAnimations", R"({"animations": []})", "animations: expected at least one animation"},
        Malformed{"AnimationsMissing", R"({})", "animations: expected at least one animation"},
        Malformed{"NoDuration", R"({"animations": [{"name": "a"}]})", "animations[0].duration: missing"},
        Malformed{"NegativeDuration", R"({"animations": [{"name": "a", "duration": -1}]})",
                  "animations[0].duration: expected a number of at least"},
        Malformed{"DurationAsText", R"({"animations": [{"name": "a", "duration": "1"}]})",
                  "animations[0].duration: expected a number"},
        Malformed{
            "EventAfterTheEnd",
            R"({"animations": [{"name": "a", "duration": 1, "events": [{"time": 2, "function": "f"}]}]})",
            "animations[0].events[0].time: lies after"},
        Malformed{"EventWithoutFunction",
                  R"({"animations": [{"name": "a", "duration": 1, "events": [{"time": 0}]}]})",
                  "animations[0].events[0].function: missing"},
        Malformed{"RepeatedName",
                  R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})",
                  "animations[1].name: repeats"},
        Malformed{"UnknownNext", R"({"animations": [{"name": "a", "duration": 1, "next": "b"}]})",
                  "animations[0].next: names no animation"},
        Malformed{"LoopWithNext",
                  R"({"animations": [{"name": "a", "duration": 1, "loop": true, "next": "a"}]})",
                  "animations[0].next: a looping animation never ends"},
        Malformed{"WrapContradictsLoop",
                  R"({"animations": [{"name": "a", "duration": 1, "loop": true, "wrap": "once"}]})",
                  "animations[0].wrap: contradicts"},
        Malformed{"UnknownMotion",
                  R"({"animations": [{"name": "a", "duration": 1, "motion": {"type": "wobble"}}]})",
                  "animations[0].motion: type: unknown motion"},
        Malformed{"RepeatedSkin", R"({"skins": ["x", "x"], "animations": [{"name": "a", "duration": 1}]})",
                  "skins[1]: repeats"}),
    [](const auto& info) { return std::string(info.param.name); });

class ParticleMalformedTest : public AnimDescriptionTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(ParticleMalformedTest, NamesTheJsonPath) {
    std::string error;
    EXPECT_EQ(ParticleSystemData::FromJson(nlohmann::json::parse(GetParam().json), error), nullptr);
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// Child systems follow the same rules as the root, and the path grows with each level: a fault in
// the child of a child is reported under "children[0].children[0]". A burst count of 2.5 is
// refused, not rounded. A duration of 0 is tried together with looping, the combination the
// message speaks of.
INSTANTIATE_TEST_SUITE_P(
    Particles, ParticleMalformedTest,
    ::testing::Values(
        Malformed{"LoopingWithoutDuration", R"({"looping": true, "duration": 0})",
                  "duration: a looping system needs a duration above 0"},
        Malformed{"NegativeLifetime", R"({"startLifetime": -1})", "startLifetime: expected a number"},
        Malformed{"FractionalBurst", R"({"burstCount": 2.5})", "burstCount: expected a whole number"},
        Malformed{"ChildWithoutName", R"({"children": [{"duration": 1}]})", "children[0].name: missing"},
        Malformed{"DeepChildError", R"({"children": [{"name": "a", "children": [{"name": "b",
                                "looping": "yes"}]}]})",
                  "children[0].children[0].looping: expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads a description that leaves out most members: one burst system of 1 s that plays by itself
// is what the defaults give. The child's values are read by the same parser.
TEST_F(AnimDescriptionTest, ParticleDefaultsAndChildren) {
    std::string error;
    auto data = ParticleSystemData::FromJson(
        nlohmann::json::parse(R"({"startLifetime": 2, "children": [{"name": "spark", "burstCount": 3}]})"),
        error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_FLOAT_EQ(data->duration, 1);
    EXPECT_FALSE(data->looping);
    EXPECT_TRUE(data->playOnAwake);
    EXPECT_FLOAT_EQ(data->startLifetime, 2);
    // Has to hold before the first child is read below.
    ASSERT_EQ(data->children.size(), 1u);
    EXPECT_EQ(data->children[0].name, "spark");
    EXPECT_EQ(data->children[0].burstCount, 3);
}

TEST_F(AnimDescriptionTest, LoadingByPathLogsAMissAndAMalformedFile) {
    // A missing file is no exception: the caller gets null and the log names the path that was
    // asked for.
    EXPECT_EQ(SkeletonData::Load("Skeletons/none"), nullptr);
    EXPECT_TRUE(LogContains("no description \"Skeletons/none\""));
    EXPECT_EQ(ParticleSystemData::Load("Particles/none"), nullptr);
    EXPECT_TRUE(LogContains("no description \"Particles/none\""));

    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("letterfall-anim-" + std::to_string(::getpid()));
    fs::create_directories(root / "Skeletons");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before Load reads it.
    std::ofstream(root / "Skeletons" / "bad.json") << R"({"animations": [{"name": "a", "duration": -2}]})";
    engine::Resources::SetRoot(root);
    EXPECT_EQ(SkeletonData::Load("Skeletons/bad"), nullptr);
    // The log joins the file's name and the JSON path, so a fault can be found from this one line.
    EXPECT_TRUE(LogContains("Skeletons/bad.json: animations[0].duration"));
    // The checks above are EXPECTs, which do not end the test, so the folder is removed even when
    // one fails.
    fs::remove_all(root);
}

TEST_F(AnimDescriptionTest, LoadsAreCachedByPath) {
    auto first = SkeletonData::Load("Skeletons/star");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, "Skeletons/star");
    // Compares pointers: the second load must hand back the same object, not an equal copy.
    EXPECT_EQ(SkeletonData::Load("Skeletons/star"), first);
}

}  // namespace
