// The cost of the level rules of the content checker over the shipped content, above all the
// search for levels that can get stuck (every way of spelling every target, in every order), which
// start-up may run too: the median of several runs of each rule, and of the search alone for the
// normal levels and for the challenge pools.
//   level_rules_bench [runs] [Resources folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/ContentCheck.h"
#include "config/ContentRules.h"
#include "config/LevelSolver.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class F>
double Time(int runs, F&& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        f();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    engine::EngineContext context(engine::EngineContext::Storage::InMemory);
    if (argc > 2) engine::Resources::SetRoot(argv[2]);
    engine::Log::SetEcho(false);
    ContentCheck decoded(engine::Resources::Root());
    ContentRules::ReadFiles(decoded);
    if (!decoded.content.ltLevels) {
        std::fprintf(stderr, "no levels under %s\n", engine::Resources::Root().string().c_str());
        return 1;
    }
    const auto& content = decoded.content;
    int stuck = 0;
    const double normal = Time(runs, [&] {
        for (const LevelData& level : *content.ltLevels)
            stuck += LevelSolver::NormalDeadEnd(level).has_value();
    });
    const double pools = Time(runs, [&] {
        for (int d = 0; d < 3; ++d)
            for (const LevelData& level : *content.ltChallengeLevels[static_cast<std::size_t>(d)])
                stuck +=
                    LevelSolver::ChallengeDeadEnd(level, ContentRules::kChallengeMinBalls[d]).has_value();
    });
    // Each run on its own copy of the decoded content, made before the clock starts.
    auto rule = [&](void (*f)(ContentCheck&)) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            ContentCheck check(decoded.Root());
            check.content = content;
            auto start = Clock::now();
            f(check);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return Median(times);
    };
    const double winnable = rule(&ContentRules::Winnable);
    const double splits = rule(&ContentRules::Splits);
    const double definitions = rule(&ContentRules::Definitions);
    const double levels = rule(&ContentRules::Levels);
    std::size_t pooled = 0;
    for (const auto& pool : content.ltChallengeLevels) pooled += pool ? pool->size() : 0;
    std::printf("levels that can get stuck: %d of %zu levels and %zu challenge levels\n", stuck / runs,
                content.ltLevels->size(), pooled);
    std::printf("stuck-level search, normal levels: %.2f ms (median of %d)\n", normal, runs);
    std::printf("stuck-level search, challenge pools (every deal): %.2f ms\n", pools);
    std::printf("rule winnable %.2f ms, splits %.2f ms, definitions %.2f ms, levels %.2f ms\n", winnable,
                splits, definitions, levels);
    std::printf("BENCH level_rules.winnable_normal %.3f ms\n", normal);
    std::printf("BENCH level_rules.winnable_pools %.3f ms\n", pools);
    std::printf("BENCH level_rules.winnable %.3f ms\n", winnable);
    std::printf("BENCH level_rules.splits %.3f ms\n", splits);
    std::printf("BENCH level_rules.definitions %.3f ms\n", definitions);
    return 0;
}
