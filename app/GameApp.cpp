#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/KeyCommand.h"
#include "app/NotificationCommands.h"
#include "app/PlayCommands.h"
#include "app/PrefCommands.h"
#include "app/ServiceCommands.h"
#include "app/TutorialCommands.h"
#include "app/UserPaths.h"
#include "app/WindowPlacementFile.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "layouts/Layouts.h"
#include "platform/SandboxNotificationService.h"
#include "platform/SandboxStore.h"
#include "platform/Settings.h"
#include "services/SDKAnalytics.h"
#include "services/SDKAttribution.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "startup/InitManager.h"
#include "tools/leveleditor/MapPageEditor.h"
#include "tools/leveleditor/ShapeDataInputControl.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// A long stall (a dragged window, a breakpoint) must not turn into one huge game step.
constexpr float kMaxFrame = 0.1f;
}  // namespace

GameApp::GameApp(CommandLine commandLine) : cl_(std::move(commandLine)) {}

GameApp::~GameApp() {
    // Scene objects may hold textures of the renderer: drop them before it goes.
    engine::Runtime::Instance().DestroyScene();
    renderer_.reset();
    window_.reset();
    engine::AudioDevice::Close();
}

bool GameApp::Configure() {
    if (cl_.seed) engine::Random::Seed(*cl_.seed);
    if (cl_.clock) {
        auto now = engine::DateTime::Parse(*cl_.clock);
        if (!now) {
            std::fprintf(stderr, "letterfall: --clock needs \"YYYY-MM-DD HH:MM:SS\", not \"%s\"\n",
                         cl_.clock->c_str());
            return false;
        }
        engine::Clock::SetFake(*now);
    }
    if (cl_.resources) engine::Resources::SetRoot(*cl_.resources);
    if (cl_.screenshot && !cl_.seconds) {
        std::fprintf(stderr, "letterfall: --screenshot is taken after --seconds N; give both\n");
        return false;
    }
    Settings::Load(cl_.settings ? std::filesystem::path(*cl_.settings) : UserPaths::DefaultSettingsFile());
    // Keys come from the settings only; without them events are still recorded locally.
    SDKAnalytics::Init(Settings::Get("analytics.appId"), Settings::Get("analytics.server"));
    SDKAttribution::Init(Settings::Get("attribution.devKey"), Settings::Get("attribution.appId"));
    // Never fails: an unusable save is kept aside and a fresh file is used (and logged).
    const std::filesystem::path saveFile =
        cl_.save ? std::filesystem::path(*cl_.save) : UserPaths::DefaultSaveFile();
    engine::PlayerPrefs::OpenFile(saveFile);
    // The map authoring tool writes its drafts under the data folder.
    ShapeDataInputControl::persistentDataPath() = UserPaths::DataDir();
    // The sandbox shop keeps its unconfirmed purchases beside the save, as a real shop would
    // keep them on its side.
    SandboxStore::Instance().SetStateFile(SandboxStore::StateFileFor(saveFile));
    // The notification service keeps its schedule there too, as a phone's service would.
    SandboxNotificationService::Instance().SetStateFile(SandboxNotificationService::StateFileFor(saveFile));
    return true;
}

bool GameApp::OpenWindow() {
    bool headless = cl_.headless || cl_.driver;
    engine::Window::Options options =
        headless ? engine::Window::Options::Headless() : engine::Window::Options{};
    if (!headless) {
        if (auto placement = WindowPlacementFile::Load(WindowPlacementFile::DefaultFile())) {
            options.x = placement->x;
            options.y = placement->y;
            options.width = placement->width;
            options.height = placement->height;
            options.fullscreen = placement->fullscreen;
        }
    }
    window_ = engine::Window::Open(options);
    if (!window_) {
        std::fprintf(stderr, "letterfall: cannot open a %s window (see the log above)\n",
                     headless ? "headless" : "");
        return false;
    }
    renderer_ = std::make_unique<engine::Renderer>(window_->SdlRenderer());
    // Headless runs keep the audio rules without a device.
    if (window_->IsHeadless())
        engine::AudioDevice::OpenNull();
    else
        engine::AudioDevice::Open();
    // Headless runs draw only when a picture is asked for, so they run as fast as the game
    // logic allows; a window draws every frame.
    if (!window_->IsHeadless()) renderer_->AttachToRuntime();
    return true;
}

bool GameApp::Screenshot(const std::string& file, std::string& error) {
    if (!renderer_ || !window_) {
        error = "no renderer";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    renderer_->Draw();
    bool ok = window_->SaveScreenshot(file);
    if (!ok) error = "cannot write " + file;
    if (!window_->IsHeadless()) window_->Present();
    return ok;
}

bool GameApp::HandleKey(int sdlKey) {
    if (MapPageEditor::HandleKey(sdlKey)) return true;
    if (sdlKey == SDLK_F11) {
        window_->SetFullscreen(!window_->IsFullscreen());
        return true;
    }
    if (sdlKey != SDLK_F12) return false;
    auto dir = UserPaths::StateDir() / "screenshots";
    std::string file = (dir / ("letterfall-" + std::to_string(SDL_GetTicks64()) + ".png")).string();
    std::string error;
    if (Screenshot(file, error))
        engine::Log::Info("screenshot saved to " + file);
    else
        engine::Log::Error("screenshot failed: " + error);
    return true;
}

int GameApp::Run() {
    if (!Configure()) return 2;
    if (!OpenWindow()) return 1;
    if (!BuildFirstScreen()) return 1;
    if (cl_.driver) return RunDriver();
    if (cl_.autoplay) return RunAutoplay(*cl_.autoplay);
    if (window_->IsHeadless()) return RunHeadless(cl_.seconds.value_or(10.0));
    return RunWindowed();
}

bool GameApp::BuildFirstScreen() {
    Layouts::RegisterAll();
    if (cl_.editMap) return BuildMapEditor(*cl_.editMap);
    auto first = engine::Templates::Build("Main");
    if (!first) return false;
    first->SetParent(engine::Runtime::Instance().Root(), false);  // loads the content
    // The translation table is checked while the loading screen runs, before the map comes;
    // a start straight into a level, or one driven by commands, has it checked now.
    if (cl_.challenge || cl_.level || cl_.autoplay || cl_.driver) InitBaseData::FinishContent();
    if (StartUpFailed()) return false;
    if (cl_.challenge) {
        // Today's next challenge, as the calendar's play button leads there; with today
        // complete, the map.
        const int today = Global::ltChallengePrefs().TheSameDay(Global::nChallengeMaxLv());
        if (!Global::SelectChallenge(today)) {
            engine::Log::Warning("--challenge: today's challenges are all won; starting on the map");
        } else if (auto* init = first->GetComponent<InitManager>()) {
            init->sLoadScene = "ChallengeScene";
        }
    } else if (cl_.level || cl_.autoplay) {
        // Straight into the level (the next one to play unless --level names one), as the
        // map's start button will lead there.
        int last = static_cast<int>(Global::ltLevels().size()) - 1;
        int level = cl_.level ? *cl_.level - 1 : Global::nMaxLevel();
        Global::nCurLevel() = std::clamp(level, 0, std::max(0, last));
        if (auto* init = first->GetComponent<InitManager>()) init->sLoadScene = "GameScene";
    }
    return true;
}

bool GameApp::StartUpFailed() const {
    const auto& error = InitBaseData::LoadError();
    // Content is part of the game: one clear line naming the file and the JSON path.
    if (error) std::fprintf(stderr, "letterfall: cannot start: %s\n", error->Message().c_str());
    return error.has_value();
}

bool GameApp::BuildMapEditor(int mapId) {
    std::string error;
    auto editor = MapPageEditor::Build(mapId, &error);
    if (!editor) {
        std::fprintf(stderr, "letterfall: cannot edit map %d: %s\n", mapId, error.c_str());
        return false;
    }
    editor->SetParent(engine::Runtime::Instance().Root(), false);
    return true;
}

int GameApp::RunHeadless(double seconds) {
    auto& runtime = engine::Runtime::Instance();
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) {
        runtime.Tick(kFrame);
        if (StartUpFailed()) return 1;
    }
    // A run that ends before the loading screen hands over still has its content checked.
    InitBaseData::FinishContent();
    if (StartUpFailed()) return 1;
    if (cl_.screenshot) {
        std::string error;
        if (!Screenshot(*cl_.screenshot, error)) {
            std::fprintf(stderr, "letterfall: screenshot failed: %s\n", error.c_str());
            return 1;
        }
        engine::Log::Info("screenshot saved to " + *cl_.screenshot);
    }
    return 0;
}

float GameApp::PumpWindow() {
    auto& events = engine::EventSystem::Instance();
    window_->PollEvents([&](const SDL_Event& e) {
        // The window's own keys (F11, F12) first; everything else is the game's.
        if (e.type == SDL_KEYDOWN && (e.key.repeat != 0 || !HandleKey(e.key.keysym.sym)))
            engine::Keyboard::Instance().HandleSdlEvent(e);
        events.HandleSdlEvent(e);
    });
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastCounter_ == 0) lastCounter_ = now;
    // Remembered as it changes, so a killed game still reopens where it was.
    if (window_->TakePlacementChanged())
        WindowPlacementFile::Save(WindowPlacementFile::DefaultFile(), window_->GetPlacement());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    float dt = std::clamp(static_cast<float>((now - lastCounter_) / frequency), 0.0f, kMaxFrame);
    lastCounter_ = now;
    return dt;
}

int GameApp::RunAutoplay(int levels) {
    Autoplay bot(levels);
    auto& runtime = engine::Runtime::Instance();
    while (!bot.Result()) {
        if (window_->IsHeadless()) {
            bot.Step();
            runtime.Tick(kFrame);
            continue;
        }
        // In the window the bot plays in real time and the window stays responsive.
        float dt = PumpWindow();
        if (window_->QuitRequested()) return 0;
        bot.Step();
        runtime.Tick(dt);
    }
    engine::Log::Info("autoplay: " + std::to_string(bot.Wins()) + " of " + std::to_string(levels) +
                      " levels won");
    return *bot.Result();
}

int GameApp::RunWindowed() {
    auto& runtime = engine::Runtime::Instance();
    bool screenshotTaken = false;
    while (!window_->QuitRequested()) {
        float dt = PumpWindow();
        runtime.Tick(dt);  // draws and presents (vsync paces the loop)
        if (StartUpFailed()) return 1;
        if (window_->IsMinimised()) SDL_Delay(50);
        if (cl_.seconds && engine::Time::GameTime() >= *cl_.seconds) {
            if (cl_.screenshot && !screenshotTaken) {
                std::string error;
                screenshotTaken = true;
                if (!Screenshot(*cl_.screenshot, error)) {
                    std::fprintf(stderr, "letterfall: screenshot failed: %s\n", error.c_str());
                    return 1;
                }
            }
            break;
        }
    }
    InitBaseData::FinishContent();
    return StartUpFailed() ? 1 : 0;
}

int GameApp::RunDriver() {
    Driver driver;
    ServiceCommands::Register(driver);
    NotificationCommands::Register(driver);
    PlayCommands::Register(driver);
    PrefCommands::Register(driver);
    TutorialCommands::Register(driver);
    RegisterKeyCommand(driver);
    driver.SetScreenshot(
        [this](const std::string& file, std::string& error) { return Screenshot(file, error); });
    // Standard output carries the answers only; every log line goes to standard error.
    return driver.Run(std::cin, std::cout);
}
