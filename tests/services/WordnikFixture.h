#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "platform/Settings.h"
#include "services/Wordnik.h"
#include "tests/engine/LocalHttpServer.h"
#include "tests/support/GameTest.h"

// The online dictionary against a local server: the settings point at it, every lookup's
// shared state starts empty (each test has a fresh context), and frames are run a little real
// time apart so the request really travels while the game keeps going.
class WordnikFixture : public GameTest {
public:
    // 49 lowercase letters and digits, like the service's keys.
    static constexpr const char* kKey = "k3y9q0w8e7r6t5y4u3i2o1p0a9s8d7f6g5h4j3k2l1z0x9c8v";

protected:
    void TearDown() override {
        // The context cancels a request still running; the server goes first so it is not
        // left waiting on a held connection.
        server_.reset();
        GameTest::TearDown();
    }

    LocalHttpServer& Serve(LocalHttpServer::Handler handler, bool withKey = true) {
        server_ = std::make_unique<LocalHttpServer>(std::move(handler));
        Settings::Set(std::string(Wordnik::kSettingUrlBase), server_->BaseUrl() + "/v4/word.json");
        if (withKey) Settings::Set(std::string(Wordnik::kSettingApiKey), kKey);
        return *server_;
    }
    LocalHttpServer& ServeBody(std::string body, int status = 200) {
        return Serve([body, status](const std::string&) { return LocalHttpServer::Answer{status, body}; });
    }
    // Every answer is held until the test calls ReleaseHeld on the server.
    LocalHttpServer& ServeHeld(std::string body) {
        return Serve([body](const std::string&) {
            return LocalHttpServer::Answer{200, body, LocalHttpServer::Mode::Hold};
        });
    }

    static Wordnik* NewLookup() {
        return engine::Runtime::Instance().Root()->AddChild("Wordnik")->AddComponent<Wordnik>();
    }

    static void Frame() {
        engine::Runtime::Instance().Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Runs frames until `done` holds, at most `maxFrames`; returns the frames run.
    template <class Pred>
    static int FramesUntil(Pred done, int maxFrames = 8000) {
        int frames = 0;
        while (!done() && frames < maxFrames) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Looks `word` up on a new lookup component and runs frames until the lookup is over.
    static int Lookup(const std::string& word) {
        NewLookup()->GetWordAndShowWindow(word);
        return FramesUntil([] { return !Wordnik::isRequesting; });
    }

    // The warning and error lines logged so far.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& line : LogLines())
            if (line.rfind("info: ", 0) != 0) out.push_back(line);
        return out;
    }

    std::unique_ptr<LocalHttpServer> server_;
};
