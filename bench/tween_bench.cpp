// Cost of the tween library per running tween, against a bare loop easing the same number of
// floats the same way (out-quad), and a count of heap allocations while tweens and sequences
// are created, advanced and completed once the pool is reserved (it must be zero).
//
// The tweens are float tweens on plain floats through a getter and setter: the library's
// whole path (pool walk, target check, timing, easing, the setter call) with no scene graph
// cost mixed in.
//
//   tween_bench [frames]     (default: 300 timed frames)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Tweens;
using Clock = std::chrono::steady_clock;

constexpr int kTweens = 64000;
constexpr float kFrame = 1.0f / 60.0f;

void Tick() {
    engine::Runtime::Instance().Tick(kFrame);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Allocations while 64 000 tweens and 2 000 sequences are made, run and completed.
void CountAllocations(std::vector<float>& values) {
    int completed = 0;
    long create = AllocationsDuring([&] {
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.25f).OnComplete([&completed] {
                ++completed;
            });
        }
        for (int i = 0; i < 2000; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            engine::Sequence inner = Tweens::NewSequence();
            inner.Append(Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 2, 0.05f))
                .AppendCallback([&completed] { ++completed; });
            Tweens::NewSequence()
                .AppendInterval(0.02f)
                .Append(inner)
                .Join(Tweens::Delay(0.1f))
                .AppendCallback([&completed] { ++completed; })
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetId("bench")
                .OnComplete([&completed] { ++completed; });
        }
    });
    long advance = AllocationsDuring([&] {
        for (int f = 0; f < 5; ++f) Tick();
    });
    long complete = AllocationsDuring([&] {
        for (int f = 0; f < 40; ++f) Tick();
    });
    std::printf(
        "heap allocations after reserving the pool: create %ld, advance %ld, complete %ld (%d callbacks ran, "
        "%zu left)\n",
        create, advance, complete, completed, Tweens::ActiveCount());
    std::printf("BENCH tween.allocations_after_reserve %ld count\n", create + advance + complete);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    engine::Log::SetEcho(false);
    engine::EngineContext context(engine::EngineContext::Storage::InMemory);
    std::vector<float> values(kTweens, 0.0f);

    Tweens::Reserve(kTweens + 16 * 1024);
    Tick();  // the runtime and the tween hooks settle in
    CountAllocations(values);

    // ---- the library: 64 000 running tweens, one frame each sample
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1, 1e6f);
    }
    for (int f = 0; f < 10; ++f) Tick();
    std::vector<double> tweenNs;
    for (int f = 0; f < frames; ++f) {
        auto t0 = Clock::now();
        Tick();
        tweenNs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    benchmark::DoNotOptimize(values.data());
    Tweens::KillAll();

    // ---- the bare loop: the same easing on plain arrays
    std::vector<float> start(kTweens, 0.0f), change(kTweens, 1.0f), elapsed(kTweens, 0.0f),
        duration(kTweens, 1e6f), out(kTweens, 0.0f);
    std::vector<double> bareNs;
    for (int f = 0; f < frames + 10; ++f) {
        auto t0 = Clock::now();
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += kFrame;
            float t = std::min(1.0f, elapsed[i] / duration[i]);
            out[i] = start[i] + change[i] * (t * (2 - t));
        }
        benchmark::ClobberMemory();
        if (f >= 10) bareNs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    benchmark::DoNotOptimize(out.data());

    const double perTween = Median(tweenNs) / kTweens;
    const double perFloat = Median(bareNs) / kTweens;
    std::printf("%d float tweens, one frame (median of %d): %.0f us, %.2f ns per tween\n", kTweens, frames,
                Median(tweenNs) / 1000, perTween);
    std::printf("bare out-quad loop over %d floats: %.0f us, %.2f ns per float\n", kTweens,
                Median(bareNs) / 1000, perFloat);
    std::printf("ratio tween / bare loop: %.1f\n", perTween / perFloat);
    // Machine-readable figures for scripts/bench: "BENCH name value unit".
    std::printf("BENCH tween.per_tween %.3f ns\n", perTween);
    std::printf("BENCH tween.bare_loop_per_float %.3f ns\n", perFloat);
    std::printf("BENCH tween.ratio_tween_bare %.2f ratio\n", perTween / perFloat);
    return 0;
}
