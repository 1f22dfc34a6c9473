// The dictionary service's answer: each input is the body a local server on 127.0.0.1 answers
// a lookup with, and a lookup component asks for a word and runs frames until the answer is
// taken, exactly as a dictionary dialog's lookup does. Whatever the body, the lookup ends and
// keeps only usable definitions.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzEnvironment.h"
#include "platform/Settings.h"
#include "services/Wordnik.h"
#include "tests/engine/LocalHttpServer.h"

namespace {

std::mutex g_mutex;
std::string g_body;
LocalHttpServer* g_server = nullptr;  // lives to the end of the process
int g_lookups = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    g_server = new LocalHttpServer([](const std::string&) {
        std::lock_guard<std::mutex> lock(g_mutex);
        return LocalHttpServer::Answer{200, g_body};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_body.assign(reinterpret_cast<const char*>(data), size);
    }
    FuzzEnvironment::ResetProcessState();
    Settings::Set(std::string(Wordnik::kSettingUrlBase), g_server->BaseUrl() + "/v4/word.json");
    Settings::Set(std::string(Wordnik::kSettingApiKey), "fuzzkey0123456789");
    engine::Node* node = engine::Runtime::Instance().Root()->AddChild("Wordnik");
    // A new word each time: the one-entry cache would answer a repeated word itself.
    node->AddComponent<Wordnik>()->GetWordAndShowWindow("word" + std::to_string(++g_lookups));
    // The request runs in real time on its worker: wait in real time too. Past the request's
    // own time-out (Wordnik::requestTimeOut) with room to spare, the lookup never ends.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(Wordnik::requestTimeOut + 4);
    while (Wordnik::isRequesting) {
        if (std::chrono::steady_clock::now() > deadline) std::abort();
        engine::Runtime::Instance().Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    for (const WordnikWord& word : Wordnik::lastWords)
        if (!word.IsUsable()) std::abort();
    engine::Node::Destroy(node);
    engine::Runtime::Instance().Tick(1.0f / 60.0f);
    return 0;
}
