#pragma once
// The list shuffle the daily levels rely on, on the global Random: a fixed walk from the back,
// so a seed gives the same order on every machine.
#include <utility>
#include <vector>

#include "engine/base/Random.h"

namespace engine {

/// Shuffles from the back: while n > 1, k = a draw in [0, n), n = n - 1, swap items k and n.
/// One draw per step, so a list of n items takes n - 1 draws.
template <class T>
void ShuffleList(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1;) {
        const int k = Random::Range(0, n);
        --n;
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
}

}  // namespace engine
