#pragma once

#include <algorithm>
#include <vector>

// Mean and 99th percentile of per-frame times (any unit), as the frame benches report them.
struct FrameStats {
    double mean = 0, p99 = 0;

    static FrameStats Of(std::vector<double> samples) {
        FrameStats s;
        if (samples.empty()) return s;
        for (double v : samples) s.mean += v;
        s.mean /= static_cast<double>(samples.size());
        std::sort(samples.begin(), samples.end());
        s.p99 = samples[static_cast<size_t>(0.99 * static_cast<double>(samples.size() - 1))];
        return s;
    }
};
