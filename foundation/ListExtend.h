#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/MMath.h"

// List operations. Every random choice draws from MMath, i.e. the engine's seeded generator.
// Taking from an empty list (or at an index outside it) logs an error and returns a
// default-made element instead of reading outside the list.
class ListExtend {
public:
    // Removes and returns the element at index; -1 means the last.
    template <class T>
    static T Pop(std::vector<T>& list, int index = -1) {
        if (index == -1) index = static_cast<int>(list.size()) - 1;
        if (index < 0 || index >= std::ssize(list)) return Missing<T>("Pop", list.size());
        const auto position = list.begin() + index;
        T value = std::move(*position);
        list.erase(position);
        return value;
    }

    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty()) return Missing<T>("Random", 0);
        return list[static_cast<std::size_t>(MMath::Random(static_cast<int>(list.size())))];
    }

    // Keeps the order of the other elements.
    template <class T>
    static T RandomPop(std::vector<T>& list) {
        if (list.empty()) return Missing<T>("RandomPop", 0);
        return Pop(list, MMath::Random(static_cast<int>(list.size())));
    }

    // Moves the last element into the gap: constant time, order not kept.
    template <class T>
    static T RandomPopFast(std::vector<T>& list) {
        if (list.empty()) return Missing<T>("RandomPopFast", 0);
        const std::size_t index = static_cast<std::size_t>(MMath::Random(static_cast<int>(list.size())));
        T value = std::move(list[index]);
        if (index + 1 != list.size()) list[index] = std::move(list.back());
        list.pop_back();
        return value;
    }

    // Fisher-Yates: for k from the count down to 1, swaps element k - 1 with one of the first k.
    template <class T>
    static void RandomSort(std::vector<T>& list) {
        for (int k = static_cast<int>(list.size()); k >= 1; --k) {
            const int pick = MMath::Random(k);
            if (pick != k - 1)
                MMath::Swap(list[static_cast<std::size_t>(k - 1)], list[static_cast<std::size_t>(pick)]);
        }
    }

    // Weighted draw: index i comes up with probability weights[i] / sum; a weight of 0 never.
    // 0 when no entry can be chosen (empty list, zero sum).
    static int weight(std::span<const int> weights);
    // The index that the draw `a` (in [0, sum)) picks: the first whose running total exceeds a.
    static int WeightIndex(std::span<const int> weights, int a);

private:
    template <class T>
    static T Missing(const char* operation, std::size_t size) {
        engine::Log::Error(std::string("ListExtend::") + operation + ": no element to take from a list of " +
                           std::to_string(size));
        return T{};
    }
};
