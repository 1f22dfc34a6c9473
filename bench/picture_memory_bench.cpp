// Memory of the large pictures over a long session: the shipped map pages, level backgrounds and
// main atlas, drawn the way the game shows them while a player goes through every map (each map
// shows its three pages over the atlas and the chosen background) and then tries every theme.
// Twice: with the renderer's default picture budget and with no budget (every picture once drawn
// kept to the end, as before the budget). Prints the bytes of pictures held after each map and
// at the end, the resident memory, and what drawing a page let go of costs when it comes back.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/PictureBudget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaps = 15;
constexpr int kThemes = 8;
constexpr int kFramesPerScreen = 3;

double MiB(size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Resident memory of this process, from the kernel's status file; 0 when unknown.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

std::shared_ptr<engine::Texture> Picture(const std::string& path) {
    auto file = engine::Resources::Locate(path, {".png"});
    return file ? engine::Texture::LoadFile(file->string()) : nullptr;
}

struct Session {
    double heldMiBAfterMaps = 0, heldMiBAtEnd = 0, peakHeldMiB = 0;
    double residentMiBAtEnd = 0;
    double slowestFrameMs = 0;
};

// One session on a fresh scene: `budget` bytes for the large pictures.
bool Play(engine::Window& window, size_t budget, Session& session) {
    engine::Renderer renderer(window.SdlRenderer());
    renderer.Pictures().SetBytes(budget);
    engine::Node* root = engine::Runtime::Instance().Root();
    engine::Node* screen = root->AddChild("Screen");
    screen->SetSize({720, 1280});
    auto show = [&](const char* name, const std::shared_ptr<engine::Texture>& texture) {
        engine::Node* node = screen->AddChild(name);
        node->SetSize({720, 1280});
        auto* image = node->AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::FromTexture(texture, name));
        return image;
    };
    auto atlas = Picture("UI/GameUI");
    std::vector<std::shared_ptr<engine::Texture>> pages, backgrounds;
    for (int n = 1; n <= 6; ++n) pages.push_back(Picture("MapBgs/page_" + std::to_string(n)));
    for (int n = 1; n <= kThemes; ++n) backgrounds.push_back(Picture("Background/Theme" + std::to_string(n)));
    for (const auto& p : pages)
        if (!p) return false;
    for (const auto& b : backgrounds)
        if (!b) return false;
    if (!atlas) return false;

    show("Atlas", atlas);
    engine::Image* background = show("Background", backgrounds[0]);
    engine::Image* pageImages[3] = {show("Page1", pages[0]), show("Page2", pages[0]),
                                    show("Page3", pages[0])};
    auto frames = [&] {
        for (int i = 0; i < kFramesPerScreen; ++i) {
            auto start = Clock::now();
            renderer.Draw();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            session.slowestFrameMs = std::max(session.slowestFrameMs, ms);
            session.peakHeldMiB = std::max(session.peakHeldMiB, MiB(renderer.Pictures().HeldBytes()));
        }
    };
    for (int map = 1; map <= kMaps; ++map) {
        std::ifstream in(engine::Resources::Root() / "Json" / "CfgMaps" /
                         ("Map" + std::to_string(map) + ".json"));
        auto cfg = nlohmann::json::parse(in, nullptr, false);
        if (!cfg.is_object() || !cfg["bgs"].is_array() || cfg["bgs"].size() != 3) return false;
        for (int i = 0; i < 3; ++i) {
            const std::string page = cfg["bgs"][static_cast<size_t>(i)].get<std::string>();  // "page_<n>"
            const int n = std::stoi(page.substr(page.find('_') + 1));
            pageImages[i]->SetSprite(engine::Sprite::FromTexture(pages[static_cast<size_t>(n - 1)], page));
        }
        frames();
    }
    session.heldMiBAfterMaps = MiB(renderer.Pictures().HeldBytes());
    // The level screen in every theme in turn: the map's pages are not drawn there.
    for (engine::Image* page : pageImages) page->GetNode()->SetActive(false);
    for (const auto& theme : backgrounds) {
        background->SetSprite(engine::Sprite::FromTexture(theme, "Theme"));
        frames();
    }
    session.heldMiBAtEnd = MiB(renderer.Pictures().HeldBytes());
    session.residentMiBAtEnd = ResidentMiB();
    engine::Node::Destroy(screen);
    engine::Runtime::Instance().Tick(1.0f / 60.0f);
    return true;
}

// Runs one session in a child process, so the resident memory is that session's alone.
bool PlayAlone(size_t budget, Session& session) {
    int channel[2];
    if (::pipe(channel) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(channel[0]);
        engine::EngineContext context(engine::EngineContext::Storage::InMemory);
        auto window = engine::Window::Open(engine::Window::Options::Headless());
        bool ok = window != nullptr;
        if (ok) {
            engine::Screen::SetWindowPixels(window->PixelSize());
            ok = Play(*window, budget, session);
        }
        ok = ok && ::write(channel[1], &session, sizeof session) == static_cast<ssize_t>(sizeof session);
        ::_exit(ok ? 0 : 1);
    }
    ::close(channel[1]);
    const bool read = ::read(channel[0], &session, sizeof session) == static_cast<ssize_t>(sizeof session);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
    engine::Log::SetEcho(false);
    struct Row {
        const char* name;
        size_t budget;
        Session session;
    } rows[] = {{"budget", engine::PictureBudget::kDefaultBytes, {}},
                {"unbounded", std::numeric_limits<size_t>::max(), {}}};
    for (Row& row : rows) {
        if (!PlayAlone(row.budget, row.session)) {
            std::fprintf(stderr,
                         "picture_memory_bench: the %s session failed (a shipped picture or map missing?)\n",
                         row.name);
            return 1;
        }
    }
    std::printf("large pictures held over %d maps and %d themes (budget %.0f MiB):\n", kMaps, kThemes,
                MiB(engine::PictureBudget::kDefaultBytes));
    std::printf("%10s %16s %12s %10s %14s %16s\n", "", "after the maps", "at the end", "peak", "resident",
                "slowest frame");
    for (const Row& row : rows) {
        const Session& s = row.session;
        std::printf("%10s %12.1f MiB %8.1f MiB %6.1f MiB %10.1f MiB %13.1f ms\n", row.name,
                    s.heldMiBAfterMaps, s.heldMiBAtEnd, s.peakHeldMiB, s.residentMiBAtEnd, s.slowestFrameMs);
        std::printf("BENCH pictures.%s.held_after_maps %.1f MiB\n", row.name, s.heldMiBAfterMaps);
        std::printf("BENCH pictures.%s.held_at_end %.1f MiB\n", row.name, s.heldMiBAtEnd);
        std::printf("BENCH pictures.%s.peak_held %.1f MiB\n", row.name, s.peakHeldMiB);
        std::printf("BENCH pictures.%s.resident_at_end %.1f MiB\n", row.name, s.residentMiBAtEnd);
        std::printf("BENCH pictures.%s.slowest_frame %.2f ms\n", row.name, s.slowestFrameMs);
    }
    return 0;
}
