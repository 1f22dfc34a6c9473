#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>
#include <random>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"

// Random and interpolation routines. Every random draw of the game goes through the engine's
// one generator, so seeding engine::Random replays a run exactly.
class MMath {
public:
    static std::mt19937_64& mRandom();

    // Uniform in [min, max); min when the range is empty.
    static int Random(int min, int max);
    static int Random(int max) { return Random(0, max); }
    // Uniform in [0, 1).
    static double Random();

    // The first index whose entry is at least `value`; the last index when none is; -1 for an
    // empty list.
    template <class T>
    static int ConditionIndex(std::span<const T> v_condition, const T& value) {
        for (std::size_t i = 0; i < v_condition.size(); ++i)
            if (!(v_condition[i] < value)) return static_cast<int>(i);
        return static_cast<int>(v_condition.size()) - 1;
    }
    template <class Range, class T>
    static int ConditionIndex(const Range& v_condition, const T& value) {
        using V = std::remove_cvref_t<decltype(*std::data(v_condition))>;
        return ConditionIndex(std::span<const V>(std::data(v_condition), std::size(v_condition)),
                              static_cast<V>(value));
    }

    // Walks the closed polygon `vertices` by phase: with n points and b = floor(n x phase),
    // blends point b into point (b + 1) mod n. The phase wraps into [0, 1); an empty list
    // gives the zero point.
    static engine::Vec3 Lerp(std::span<const engine::Vec3> vertices, float phase);

    static float Remap01(float v, float a, float b) { return (v - a) / (b - a); }
    static float Remap(float v, float a, float b, float c, float d) {
        return (v - a) / (b - a) * (d - c) + c;
    }

    template <class T>
    static void Swap(T& x, T& y) {
        using std::swap;
        swap(x, y);
    }
};
