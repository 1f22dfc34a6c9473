/*
 * Runs web requests against a local server and checks the state, code, text and error each one
 * ends with. Transfers move on a worker thread while the tests keep ticking the engine, so the
 * helpers run frames until a condition holds or a frame limit is reached. The server's answer mode
 * decides whether a reply comes at once, is held until released, or never comes. Cases that depend
 * on a request being under way first wait for the server to count it. A last table covers the
 * escaping of URL components.
 */
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/LocalHttpServer.h"
#include "tests/support/engine/EngineTest.h"

using engine::WebRequest;
using State = engine::WebRequest::State;

namespace {

// A frame of game time, a little real time apart so the worker's transfers move on.
void Frame() {
    engine::Runtime::Instance().Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Runs frames until `done` holds or `maxFrames` have run; returns the frames run.
template <class Pred>
int FramesUntil(Pred done, int maxFrames = 5000) {
    int frames = 0;
    // The limit turns a request that never ends into a failed expectation instead of a hang. With
    // at least 2 ms per frame, 5000 frames give the worker 10 s or more.
    while (!done() && frames < maxFrames) {
        Frame();
        ++frames;
    }
    return frames;
}

int FramesUntilDone(const WebRequest& request, int maxFrames = 5000) {
    return FramesUntil([&] { return request.IsDone(); }, maxFrames);
}

// A port nothing listens on: bound once, then given back.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is still 0, which asks the system to pick a free one; getsockname then
    // reads back which it chose. Without a call to listen, connections to it are refused.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class WebRequestTest : public EngineTest {};

struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    State state;
    // When false, the server leaves out the body's length, so the client cannot know the size in
    // advance.
    bool sendLength = true;

    // GoogleTest finds this by name and prints the case's name instead of its raw contents, which
    // for some cases include a body of the maximum size.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class WebRequestAnswerTest : public WebRequestTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WebRequestAnswerTest, EndsWithTheServersAnswer) {
    const AnswerCase& c = GetParam();
    // The answer is held until the test releases it, so "in progress" is certain however the
    // worker thread is scheduled.
    LocalHttpServer server([&](const std::string&) {
        return LocalHttpServer::Answer{c.status, c.body, LocalHttpServer::Mode::Hold, c.sendLength};
    });
    ASSERT_TRUE(server.Ok());
    auto request = WebRequest::Get(server.BaseUrl() + "/v4/word.json/cat/definitions?limit=4", 5);
    EXPECT_EQ(request->GetState(), State::InProgress);
    EXPECT_EQ(request->ResponseCode(), 0) << "nothing is known before the answer";
    FramesUntil([&] { return server.RequestCount() == 1; });
    EXPECT_EQ(request->GetState(), State::InProgress) << "the request waits for the held answer";
    // Released only after the server has seen the request and the state was checked, so the answer
    // cannot overtake the checks above.
    server.ReleaseHeld();
    FramesUntilDone(*request);
    ASSERT_EQ(request->GetState(), c.state) << request->Error();
    // Done means that a complete answer arrived, not that it was a success: 404 and 500 end here
    // too, with their code and body kept.
    if (c.state == State::Done) {
        EXPECT_EQ(request->ResponseCode(), c.status);
        EXPECT_EQ(request->Text(), c.body);
        EXPECT_EQ(request->Error(), "");
    } else {
        EXPECT_EQ(request->Text(), "") << "a refused answer keeps none of its body";
        EXPECT_NE(request->Error(), "");
    }
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/v4/word.json/cat/definitions?limit=4"});
}

// The cap is inclusive: kMaxBodyBytes passes and one byte more fails. The last case announces no
// length, so the excess can be noticed only by counting bytes as they arrive.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebRequestAnswerTest,
    ::testing::Values(
        AnswerCase{"Ok", 200, R"([{"word":"cat","text":"a small animal"}])", State::Done},
        AnswerCase{"NotFoundIsStillAnAnswer", 404, R"({"statusCode":404})", State::Done},
        AnswerCase{"ServerErrorWithoutBody", 500, "", State::Done},
        AnswerCase{"BodyAtTheCap", 200, std::string(WebRequest::kMaxBodyBytes, 'x'), State::Done},
        AnswerCase{"BodyOverTheCap", 200, std::string(WebRequest::kMaxBodyBytes + 1, 'x'), State::Failed},
        AnswerCase{"BodyOverTheCapWithoutLength", 200, std::string(WebRequest::kMaxBodyBytes + 1, 'x'),
                   State::Failed, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, ASilentServerTimesOutWhileFramesKeepRunning) {
    LocalHttpServer server([](const std::string&) {
        return LocalHttpServer::Answer{200, "", LocalHttpServer::Mode::Silent};
    });
    ASSERT_TRUE(server.Ok());
    auto request = WebRequest::Get(server.BaseUrl() + "/slow", 0.5);
    EXPECT_FALSE(request->IsDone()) << "Get returns before any answer";
    const int frames = FramesUntilDone(*request);
    EXPECT_EQ(request->GetState(), State::TimedOut) << request->Error();
    // The wait is 0.5 s and a frame sleeps about 2 ms, so many frames fit in. A Get or Tick that
    // blocked on the network would leave only a few.
    EXPECT_GT(frames, 3) << "frames ran while the server kept silent";
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Text(), "");
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(WebRequestTest, NoServerFailsWithAReason) {
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 5);
    FramesUntilDone(*request);
    EXPECT_EQ(request->GetState(), State::Failed);
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
    // A scheme other than the web's ends as Failed with no text, so a request cannot be used to
    // read local files.
    auto request = WebRequest::Get("file:///etc/hostname", 5);
    FramesUntilDone(*request);
    EXPECT_EQ(request->GetState(), State::Failed);
    EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, CancelEndsTheRequestAtOnceAndDropsItsConnection) {
    LocalHttpServer server([](const std::string&) {
        return LocalHttpServer::Answer{200, "", LocalHttpServer::Mode::Silent};
    });
    ASSERT_TRUE(server.Ok());
    auto request = WebRequest::Get(server.BaseUrl() + "/slow", 60);
    // Cancelling before the server has the request would leave no connection whose loss could be
    // counted.
    FramesUntil([&] { return server.RequestCount() == 1; });
    ASSERT_EQ(server.RequestCount(), 1u);
    request->Cancel();
    // Checked without a frame in between: Cancel sets the state itself and does not wait for the
    // worker.
    EXPECT_EQ(request->GetState(), State::Cancelled);
    EXPECT_EQ(request->Text(), "");
    // Well before its minute is up, the worker lets the connection go.
    FramesUntil([&] { return server.AbandonedCount() == 1; });
    EXPECT_EQ(server.AbandonedCount(), 1);
    EXPECT_EQ(request->GetState(), State::Cancelled);
}

TEST_F(WebRequestTest, CancelAfterTheAnswerChangesNothing) {
    LocalHttpServer server([](const std::string&) { return LocalHttpServer::Answer{200, "[]"}; });
    ASSERT_TRUE(server.Ok());
    auto request = WebRequest::Get(server.BaseUrl() + "/x", 5);
    FramesUntilDone(*request);
    // A finished request keeps its result; cancelling must not turn Done into Cancelled or clear
    // the text.
    request->Cancel();
    EXPECT_EQ(request->GetState(), State::Done);
    EXPECT_EQ(request->Text(), "[]");
}

TEST_F(WebRequestTest, ASlowRequestDoesNotHoldUpTheNextOne) {
    LocalHttpServer server([](const std::string& target) {
        if (target == "/slow") return LocalHttpServer::Answer{200, "", LocalHttpServer::Mode::Silent};
        return LocalHttpServer::Answer{200, "quick"};
    });
    ASSERT_TRUE(server.Ok());
    auto slow = WebRequest::Get(server.BaseUrl() + "/slow", 60);
    // The slow request has to be under way before the quick one is made. If requests ran one after
    // another, the quick one would then wait behind it for up to 60 s and run out of frames.
    FramesUntil([&] { return server.RequestCount() == 1; });
    auto quick = WebRequest::Get(server.BaseUrl() + "/quick", 60);
    FramesUntilDone(*quick);
    EXPECT_EQ(quick->GetState(), State::Done);
    EXPECT_EQ(quick->Text(), "quick");
    EXPECT_EQ(slow->GetState(), State::InProgress);
    slow->Cancel();
}

struct EscapeCase {
    const char* text;
    const char* escaped;
};

// Characters that would end or split a path or query part become percent codes, and % itself
// becomes %25 so that decoding once restores the text. Non-ASCII text is escaped byte by byte, so
// the two UTF-8 bytes of the accented letter give %C3%A9. Dots stay inside a name, as in a.b, but
// "." and ".." are escaped because as whole path segments they mean this level and the one above.
TEST(UrlTest, EscapedTextCannotChangeTheAddress) {
    const EscapeCase cases[] = {
        {"cat", "cat"},
        {"Letter-fall_1.0~", "Letter-fall_1.0~"},
        {"a/b", "a%2Fb"},
        {"ice cream", "ice%20cream"},
        {"why?", "why%3F"},
        {"a#b", "a%23b"},
        {"a&b=c", "a%26b%3Dc"},
        {"100%", "100%25"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a.b", "a.b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Url::EscapeComponent(c.text), c.escaped) << c.text;
}

}  // namespace
