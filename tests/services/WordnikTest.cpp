/*
 * Checks the online dictionary lookup from end to end: the exact request targets a local server
 * receives, the answer left in lastWord and lastWords, and the log. A test first decides how the
 * server answers (at once, held back or not at all), then starts a lookup and runs frames until
 * isRequesting drops. That flag and the stored answers are static, so lookup components share them
 * and an answer can arrive after its component is gone. The parameterized test goes through kinds
 * of answer; the others cover encoding, reuse of the last word, overlapping lookups, time-outs,
 * missing settings and masking of the key.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "tests/services/WordnikFixture.h"

namespace {

// Targets are compared as whole strings, so this fixes the order of the parameters as well as
// their values.
const std::string kQuery = std::string("?useCanonical=false&api_key=") + WordnikFixture::kKey + "&limit=4";
const std::string kNotFound = "error: Did not find definition for word cat.";
// The closing newline is part of the expected beginning; whatever follows it in the same message
// is left open.
const std::string kNotJson =
    "warning: Error Deserializing Wordnik Result. Most probably, no definition was found.\n";

// What one answer of the service leaves behind.
struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    std::optional<std::string> shownText;  // lastWord's text, or no lastWord
    // Counts entries with non-empty text and no reported error. In
    // EntriesReportingErrorsAreSkipped one entry has an error and one a statusCode of 500, so 1 of
    // 3 remains.
    size_t usableEntries;
    // The warning and error lines, each given by its beginning.
    std::vector<std::string> problems;

    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name where
    // it would otherwise dump the struct's bytes.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

// WordnikFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WordnikAnswerTest : public WordnikFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WordnikAnswerTest, LeavesTheSharedAnswerAndLogAsExpected) {
    const AnswerCase& c = GetParam();
    ServeBody(c.body, c.status);
    Lookup("cat");
    ASSERT_FALSE(Wordnik::isRequesting);
    // One request proves that the outcome comes from this answer, and that a failed answer is not
    // asked for again.
    ASSERT_EQ(server_->RequestCount(), 1u);
    if (c.shownText) {
        ASSERT_TRUE(Wordnik::lastWord.has_value());
        EXPECT_EQ(Wordnik::lastWord->text, *c.shownText);
        EXPECT_EQ(Wordnik::lastWord->word, "cat");
    } else {
        EXPECT_FALSE(Wordnik::lastWord.has_value());
    }
    EXPECT_EQ(Wordnik::lastWords.size(), c.usableEntries);
    const auto problems = Problems();
    // The counts must agree before the loop below, which indexes both lists with the same i.
    ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i)
        EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u) << problems[i];
}

// A 404 status in any entry voids the whole answer, even after a good entry, while a 500 only
// drops its own entry. An object without a 404 is reported as undecodable and as not found; one
// with a 404 gives only the second line. Empty, blank and null bodies share a message of their
// own. The closing lambda turns each name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, WordnikAnswerTest,
    ::testing::Values(
        AnswerCase{"GoodAnswerKeepsItsMarkup",
                   200,
                   R"([{"id":"D1","word":"cat","text":"A small <xref>feline</xref> animal.",
                        "attributionText":"from The Test Dictionary","example":"The <em>cat</em> sat.",
                        "sequence":"1","score":0,"labels":[],"citations":[]},
                       {"id":"D2","word":"cat","text":"A spiteful woman."}])",
                   "A small <xref>feline</xref> animal.",
                   2,
                   {}},
        AnswerCase{"FirstEntryWithoutTextShowsTheSecond",
                   200,
                   R"([{"word":"cat","attributionText":"only a source"},{"word":"cat","text":""},
                       {"word":"cat","text":"The third one."}])",
                   "The third one.",
                   1,
                   {}},
        AnswerCase{"EntriesReportingErrorsAreSkipped",
                   200,
                   R"([{"word":"cat","text":"x","error":"broken"},{"word":"cat","text":"y","statusCode":500},
                       {"word":"cat","text":"Fine."}])",
                   "Fine.",
                   1,
                   {}},
        AnswerCase{"NoUsableEntryLogsNothing",
                   200,
                   R"([{"word":"cat","text":""},{"word":"cat"}])",
                   std::nullopt,
                   0,
                   {}},
        AnswerCase{"NotFoundStatusAnywhereInTheBody",
                   200,
                   R"([{"word":"cat","text":"Looks fine."},{"statusCode":404,"error":"Not Found"}])",
                   std::nullopt,
                   0,
                   {kNotFound}},
        AnswerCase{"NotFoundAnswer",
                   404,
                   R"({"statusCode":404,"error":"Not Found","message":"none"})",
                   std::nullopt,
                   0,
                   {kNotFound}},
        AnswerCase{"BodyThatIsNotJson",
                   502,
                   "<html><body>Bad gateway</body></html>",
                   std::nullopt,
                   0,
                   {kNotJson, kNotFound}},
        AnswerCase{"AnObjectInsteadOfAList",
                   200,
                   R"({"word":"cat","text":"one"})",
                   std::nullopt,
                   0,
                   {kNotJson, kNotFound}},
        AnswerCase{"EmptyBody", 200, "", std::nullopt, 0, {"error: wordnik words is null"}},
        AnswerCase{"BlankBody", 200, " \r\n ", std::nullopt, 0, {"error: wordnik words is null"}},
        AnswerCase{"NullBody", 200, "null", std::nullopt, 0, {"error: wordnik words is null"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordnikFixture, ADefinitionRequestCarriesTheWordAndThreeParametersInOrder) {
    ServeBody("[]");
    // The spaces and the capital are there to be removed: the path must carry plain cat.
    Lookup("  Cat ");
    EXPECT_EQ(server_->Targets(), std::vector<std::string>{"/v4/word.json/cat/definitions" + kQuery});
}

TEST_F(WordnikFixture, TheExampleRequestDropsTheLimitAndDefinitionsBringItBackLast) {
    ServeBody("[]");
    Wordnik* lookup = NewLookup();
    // FramesUntil tests its condition before the first frame, so this wait relies on
    // PerformRequest having set isRequesting by the time it returns.
    auto request = [&](Wordnik::RequestType type) {
        lookup->PerformRequest("cat", type);
        FramesUntil([] { return !Wordnik::isRequesting; });
    };
    request(Wordnik::RequestType::TopExample);
    // The same component is used again on purpose: the limit dropped for the example must return,
    // and at the end of the query, not in another place.
    request(Wordnik::RequestType::Definitions);
    const std::string key = std::string("api_key=") + kKey;
    EXPECT_EQ(server_->Targets(),
              (std::vector<std::string>{"/v4/word.json/cat/topExample?useCanonical=false&" + key,
                                        "/v4/word.json/cat/definitions" + kQuery}));
}

TEST_F(WordnikFixture, AwkwardWordsStayOnePathSegment) {
    ServeBody("[]");
    // Each pair is a word and its expected segment. Unescaped, the slash would split the path, the
    // question mark would start the query and the hash would cut the target short. The percent
    // sign becomes %25 so that it is not read as an escape itself. In the accented word the ASCII
    // letters are lowered and the two UTF-8 bytes are escaped one by one, giving caf%C3%A9.
    const std::pair<const char*, const char*> words[] = {
        {"a/b", "a%2Fb"}, {"ice cream", "ice%20cream"},       {"why?", "why%3F"},           {"50%", "50%25"},
        {"a#b", "a%23b"}, {"a&api_key=x", "a%26api_key%3Dx"}, {"CAF\xc3\xa9", "caf%C3%A9"}, {"..", "%2E%2E"},
    };
    std::vector<std::string> expected;
    for (const auto& [word, segment] : words) {
        Lookup(word);
        expected.push_back(std::string("/v4/word.json/") + segment + "/definitions" + kQuery);
    }
    EXPECT_EQ(server_->Targets(), expected);
}

TEST_F(WordnikFixture, TheSameWordInOtherLettersIsAnsweredFromTheLastLookup) {
    ServeBody(R"([{"word":"cat","text":"A small animal."}])");
    Lookup("cat");
    ASSERT_TRUE(Wordnik::lastWord.has_value());
    // A copy, not a reference: compared with a reference, lastWord would equal itself even if the
    // second lookup had changed it.
    const WordnikWord first = *Wordnik::lastWord;
    Lookup("Cat");
    EXPECT_EQ(server_->RequestCount(), 1u) << "no second request";
    EXPECT_EQ(*Wordnik::lastWord, first);
    EXPECT_TRUE(LogContains("info: Cat has recorded as lastword"));
    // The server gives the cat entry for any word, so only the request count can show that dog was
    // really sent.
    Lookup("dog");
    EXPECT_EQ(server_->RequestCount(), 2u) << "another word is looked up";
}

TEST_F(WordnikFixture, ASecondLookupWhileOneIsInFlightSendsNothingAndWaitsForIt) {
    Serve([](const std::string&) {
        return LocalHttpServer::Answer{200, R"([{"word":"cat","text":"A small animal."}])",
                                       LocalHttpServer::Mode::Hold};
    });
    NewLookup()->GetWordAndShowWindow("cat");
    // Waiting for the server's own count makes sure the first request has arrived and is being
    // held before the second lookup begins.
    FramesUntil([&] { return server_->RequestCount() == 1; });
    ASSERT_TRUE(Wordnik::isRequesting);
    // A separate component is used, so what holds dog back must be the shared isRequesting flag
    // and not a member of the first one.
    NewLookup()->GetWordAndShowWindow("dog");
    // Thirty frames with a 2 ms pause each give a wrongly sent request at least 60 ms to reach the
    // server.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(server_->RequestCount(), 1u);
    EXPECT_TRUE(Wordnik::isRequesting) << "the second lookup waits for the first answer";
    server_->ReleaseHeld();
    FramesUntil([] { return !Wordnik::isRequesting; });
    EXPECT_FALSE(Wordnik::isRequesting);
    ASSERT_TRUE(Wordnik::lastWord.has_value());
    EXPECT_EQ(Wordnik::lastWord->word, "cat");
    // Still one after the release: dog is not sent late, once the first answer has come in.
    EXPECT_EQ(server_->RequestCount(), 1u);
}

TEST_F(WordnikFixture, ARequestOutlivesItsLookupComponent) {
    // The answer waits for the test alone: no time-out can end the request first, however
    // slowly a loaded machine runs the frames.
    Wordnik::requestTimeOut = 0;
    ServeHeld(R"([{"word":"cat","text":"A small animal."}])");
    Wordnik* lookup = NewLookup();
    lookup->GetWordAndShowWindow("cat");
    // The component may be destroyed only once its request is in flight; earlier, the test could
    // pass without any request to outlive it.
    FramesUntil([&] { return server_->RequestCount() == 1; });
    engine::Node::Destroy(lookup->GetNode());
    // One frame passes between the destruction and the answer, so the answer finds the component
    // already gone.
    Frame();
    server_->ReleaseHeld();
    FramesUntil([] { return !Wordnik::isRequesting; });
    EXPECT_FALSE(Wordnik::isRequesting) << "a later lookup is not locked out";
    ASSERT_TRUE(Wordnik::lastWord.has_value());
    EXPECT_EQ(Wordnik::lastWord->text, "A small animal.");
}

TEST_F(WordnikFixture, ASilentServerEndsTheLookupAfterItsTimeOutWhileFramesRun) {
    Serve([](const std::string&) { return LocalHttpServer::Answer{200, "", LocalHttpServer::Mode::Silent}; });
    NewLookup()->GetWordAndShowWindow("cat");
    // The limit is raised because frames pause for at least 2 ms: 20000 of them last 40 s or more,
    // well beyond the 6 s time-out.
    const int frames = FramesUntil([] { return !Wordnik::isRequesting; }, 20000);
    EXPECT_FALSE(Wordnik::isRequesting);
    EXPECT_GT(frames, 60) << "the game kept running its frames while it waited";
    EXPECT_TRUE(LogContains("within 6 s")) << ::testing::PrintToString(LogLines());
    // Problems() leaves out info lines, so the time-out message itself must be logged as info.
    // What remains is the same error an empty body gives.
    EXPECT_EQ(Problems(), std::vector<std::string>{"error: wordnik words is null"});
    EXPECT_FALSE(Wordnik::lastWord.has_value());
    EXPECT_EQ(server_->RequestCount(), 1u);
}

TEST_F(WordnikFixture, WithoutKeyOrAddressNothingIsSentAndOneLineSaysWhy) {
    struct Case {
        const char* name;
        bool key, address;
        const char* names;
    };
    for (const Case& c : {Case{"no key", false, true, "wordnik.apiKey"},
                          Case{"no address", true, false, "wordnik.urlBase"}}) {
        SCOPED_TRACE(c.name);
        RestartProcess();
        ServeBody(R"([{"word":"cat","text":"A small animal."}])");
        // Blanking comes after ServeBody, which fills in both settings and would undo it. The
        // server runs in both cases, so a request sent by mistake would have somewhere to be
        // counted.
        if (!c.key) Settings::Set(std::string(Wordnik::kSettingApiKey), "");
        if (!c.address) Settings::Set(std::string(Wordnik::kSettingUrlBase), "");
        // Cleared last, so that the single line expected below can only come from the lookup.
        ClearLog();
        Lookup("cat");
        // Lookup can return without running a frame when isRequesting never rises, so these frames
        // give a stray request time to show up before the count is taken.
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_EQ(server_->RequestCount(), 0u);
        EXPECT_FALSE(Wordnik::isRequesting);
        EXPECT_FALSE(Wordnik::lastWord.has_value());
        ASSERT_EQ(LogLines().size(), 1u) << ::testing::PrintToString(LogLines());
        EXPECT_NE(LogLines()[0].find(c.names), std::string::npos) << LogLines()[0];
    }
}

TEST_F(WordnikFixture, TheKeyNeverReachesTheLog) {
    // A broken answer that repeats the request, key and all: the parser quotes it back.
    Serve([](const std::string& target) { return LocalHttpServer::Answer{200, "[\"" + target}; });
    Lookup("cat");
    ASSERT_EQ(server_->RequestCount(), 1u);
    EXPECT_TRUE(LogContains(kNotJson));
    // This keeps the next check from passing for nothing: the quoted request did reach the log,
    // with only the key replaced.
    EXPECT_TRUE(LogContains("api_key=<key>")) << "the request was quoted, with its key masked";
    for (const auto& line : LogLines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

}  // namespace
