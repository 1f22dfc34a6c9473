// The automation driver's command parser: each input is one command line given to
// Driver::Execute while the game runs headless in a level, as `letterfall --driver` runs it.
// The game keeps running from one input to the next (a reset every few thousand inputs keeps
// its state bounded), so a crash may need the inputs before it: libFuzzer keeps them.
//
// Commands that only ask the game to run for a long time ("advance" and "drag" with many
// seconds of game time) are not given: they are slow by request, not hung.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Templates.h"
#include "fuzz/FuzzEnvironment.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "startup/InitManager.h"

namespace {

constexpr int kInputsPerGame = 2000;
constexpr double kMostSeconds = 2;

// Never destroyed: at exit the log it is attached to may already be gone.
Driver* g_driver = nullptr;
int g_inputs = 0;

// The game as `letterfall --headless --driver --level 1` has it after its first seconds.
void StartGame() {
    delete g_driver;
    g_driver = nullptr;
    FuzzEnvironment::ResetProcessState();
    auto first = engine::Templates::Build("Main");
    if (!first) std::abort();
    first->SetParent(engine::Runtime::Instance().Root(), false);
    if (InitBaseData::LoadError()) std::abort();
    Global::nCurLevel() = 0;
    if (auto* init = first->GetComponent<InitManager>()) init->sLoadScene = "GameScene";
    for (int i = 0; i < 180; ++i) engine::Runtime::Instance().Tick(1.0f / 60.0f);
    g_driver = new Driver();
}

bool TooLong(std::string_view line) {
    auto request = nlohmann::json::parse(line, nullptr, false);
    if (!request.is_object()) return false;
    auto seconds = request.find("seconds");
    return seconds != request.end() && seconds->is_number() && seconds->get<double>() > kMostSeconds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto line = FuzzEnvironment::Text(data, size);
    if (TooLong(line)) return -1;  // -1: not worth keeping in the corpus
    if (++g_inputs % kInputsPerGame == 0) StartGame();
    std::string answer = g_driver->Execute(line);
    // Every answer is one JSON object with "ok".
    auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok") || answer.find('\n') != std::string::npos) std::abort();
    (void)EventSink::TakeRecent();
    return 0;
}
