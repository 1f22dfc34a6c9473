// The map's scroll view: building a map of 25 level spots, 6 chests and 40 plots on 3 pages
// from empty pools (one page or spot per frame, every frame of the screen counted), and the
// switch to another map of the same size that takes every item from the pools again. Prints
// medians of several runs; then 10 s of the built map standing on screen (its arrow bobbing,
// its beds animating): the frame time and the heap allocations of those frames. Then
// "BENCH map.<name> <value> <unit>" lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "bench/AllocationCount.h"
#include "config/MapSpots.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "foundation/LoadMgr.h"
#include "foundation/SceneMgr.h"
#include "map/MapRes.h"
#include "map/MapScroll.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// 25 levels up the trail from level `first`, 6 chests beside them and 4 beds of 10 plots.
MapSpots Layout(int first) {
    MapSpots spots;
    spots.id = 2;
    spots.bgs = {"page_1", "page_2", "page_3"};
    for (int i = 0; i < 25; ++i) {
        spots.lvs.push_back(
            {first + i,
             i % 8 == 7 ? LvType::OutputTime : LvType::Ordinary,
             {static_cast<float>((i % 5) * 60 - 120), 150.0f + 140.0f * static_cast<float>(i)}});
        spots.order.insert(spots.order.end(), {0, i});
    }
    for (int i = 0; i < 6; ++i) {
        spots.chests.push_back({i % 2 ? ChestType::Theme : ChestType::Gold,
                                first + 4 * i,
                                i % 2 ? "2" : "0,50",
                                {-220, 300.0f + 550.0f * static_cast<float>(i)}});
        spots.order.insert(spots.order.end(), {1, i});
    }
    for (int g = 0; g < 4; ++g) {
        FlowersSpot bed{g + 1, {first + 5 * g, first + 5 * g + 6}, {}};
        for (int k = 0; k < 10; ++k) {
            bed.group.push_back({first + 5 * g + k % 6,
                                 {200.0f + 12.0f * static_cast<float>(k % 3),
                                  200.0f + 900.0f * static_cast<float>(g) + 30.0f * static_cast<float>(k)}});
            spots.order.insert(spots.order.end(), {2, g, k});
        }
        spots.flowers.push_back(bed);
    }
    return spots;
}

struct Build {
    double ms = 0;       // every frame of the screen from the start of the build to its end
    double worstMs = 0;  // the heaviest of those frames
    int frames = 0;
};

Build Run(MapScroll& scroll, const MapSpots& spots) {
    Build b;
    bool done = false;
    Global::nCurMapId() = spots.id;
    scroll.spots = spots;
    const auto start = Clock::now();
    scroll.Load(false, [&](bool completed, int) { done = done || completed; });
    b.worstMs = Ms(Clock::now() - start);
    while (!done && b.frames < 10000) {
        const auto frameStart = Clock::now();
        engine::Runtime::Instance().Tick(kFrame);
        b.worstMs = std::max(b.worstMs, Ms(Clock::now() - frameStart));
        ++b.frames;
    }
    b.ms = Ms(Clock::now() - start);
    return b;
}

MapScroll* OpenMapScreen() {
    SceneMgr::LoadScene("MapScene", true, nullptr, 0);
    engine::Node* screen = SceneMgr::pParam().objNewScene.Get();
    return screen ? screen->GetComponentInChildren<MapScroll>() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    engine::Log::SetEcho(false);
    // The game's state in memory (silent audio, an in-memory save), its templates registered.
    GameContext context(GameContext::Storage::InMemory);
    if (!InitBaseData::LoadContent()) {
        std::fprintf(stderr, "content error: %s\n",
                     InitBaseData::LoadError() ? InitBaseData::LoadError()->Message().c_str() : "?");
        return 1;
    }
    Global::pProp().Init();
    engine::Node* canvas = engine::Runtime::Instance().Root()->AddChild("Canvas");
    canvas->SetSizeDelta({SceneMgr::width(), SceneMgr::height()});
    engine::Node* save = canvas->AddChild("SaveNode");
    save->SetActive(false);
    engine::Node* mainRoot = canvas->AddChild("MainRoot");
    engine::Node* topRoot = canvas->AddChild("TopRoot");
    for (engine::Node* layer : {save, mainRoot, topRoot}) {
        layer->SetAnchors({0, 0}, {1, 1});
        layer->SetSizeDelta({0, 0});
    }
    SceneMgr::SetRoots(save, mainRoot, topRoot);
    // A player in the middle of the map: passed, waiting and locked spots, growing beds.
    Global::nMaxLevel() = 12;

    const MapSpots first = Layout(1), second = Layout(26);
    std::vector<double> cold, coldWorst, warm, warmWorst;
    int coldFrames = 0, warmFrames = 0, created = 0, createdAfter = 0;
    for (int run = 0; run < runs; ++run) {
        // A fresh screen each run: its pools start empty (the shipped map it starts building
        // is replaced before any spot of it exists).
        MapScroll* scroll = OpenMapScreen();
        if (!scroll) {
            std::fprintf(stderr, "no map screen\n");
            return 1;
        }
        Build c = Run(*scroll, first);
        MapRes& res = *scroll->mapRes;
        created = res.CreatedLvs() + res.CreatedChests() + res.CreatedLands() + res.CreatedBodies();
        Build w = Run(*scroll, second);
        createdAfter = res.CreatedLvs() + res.CreatedChests() + res.CreatedLands() + res.CreatedBodies();
        cold.push_back(c.ms);
        coldWorst.push_back(c.worstMs);
        warm.push_back(w.ms);
        warmWorst.push_back(w.worstMs);
        coldFrames = c.frames;
        warmFrames = w.frames;
    }
    // The last map built, left on screen.
    constexpr int kIdleFrames = 600;
    std::vector<double> idle(kIdleFrames);
    const long idleAllocations = AllocationsDuring([&] {
        for (int i = 0; i < kIdleFrames; ++i) {
            const auto frameStart = Clock::now();
            engine::Runtime::Instance().Tick(kFrame);
            idle[static_cast<size_t>(i)] = Ms(Clock::now() - frameStart);
        }
    });
    double idleMean = 0;
    for (double ms : idle) idleMean += ms / kIdleFrames;

    const int steps = first.LoadSteps();
    std::printf("map of 25 levels, 6 chests and 40 plots on 3 pages (%d steps), median of %d runs\n", steps,
                runs);
    std::printf("  build from empty pools: %.2f ms over %d frames, heaviest frame %.3f ms\n", Median(cold),
                coldFrames, Median(coldWorst));
    std::printf("  switch reusing the pools: %.2f ms over %d frames, heaviest frame %.3f ms\n", Median(warm),
                warmFrames, Median(warmWorst));
    std::printf("  pooled items made: %d by the first build, %d after the switch\n", created, createdAfter);
    std::printf("  standing on screen: %.3f ms a frame, %.2f heap allocations a frame\n", idleMean,
                static_cast<double>(idleAllocations) / kIdleFrames);
    std::printf("BENCH map.build_ms %.3f ms\n", Median(cold));
    std::printf("BENCH map.build_frames %d frames\n", coldFrames);
    std::printf("BENCH map.build_worst_frame_ms %.4f ms\n", Median(coldWorst));
    std::printf("BENCH map.switch_ms %.3f ms\n", Median(warm));
    std::printf("BENCH map.switch_frames %d frames\n", warmFrames);
    std::printf("BENCH map.switch_worst_frame_ms %.4f ms\n", Median(warmWorst));
    std::printf("BENCH map.switch_new_items %d items\n", createdAfter - created);
    std::printf("BENCH map.idle_frame_ms %.4f ms\n", idleMean);
    std::printf("BENCH map.idle_allocs_per_frame %.2f count\n",
                static_cast<double>(idleAllocations) / kIdleFrames);
    return createdAfter == created ? 0 : 2;
}
