#pragma once
// A list of items with float weights, drawn by weight from the global Random. The walk is fixed
// (one uniform draw r in [0, total], then the first item whose running sum of weights passes r),
// because a seed must give the same pick on every machine: the daily levels depend on it.
#include <cstddef>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace engine {

template <class T>
class WeightedChoiceList {
public:
    /// Appends an item with its weight (weights are not checked; the list's owner validates them).
    void Add(const T& item, float weight) {
        items_.push_back(item);
        weights_.push_back(weight);
    }
    /// Removes the first item equal to `item` and its weight; false when there is none.
    bool Remove(const T& item) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                weights_.erase(weights_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    size_t Count() const { return items_.size(); }
    const std::vector<T>& items() const { return items_; }

    /// One draw: r uniform in [0, total]; the first item whose running sum exceeds r. When r
    /// lands on the total itself nothing exceeds it, and the last item of positive weight is
    /// given (never an item that was removed). An empty list or one without positive weight
    /// logs and gives T{}.
    T GetRandomByWeight() const {
        float total = 0;
        for (float w : weights_) total += w;
        const float r = Random::Range(0.f, total);
        float running = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            running += weights_[i];
            if (running > r) return items_[i];
        }
        for (size_t i = items_.size(); i-- > 0;)
            if (weights_[i] > 0) return items_[i];
        LogError("Random", "a weighted choice list of ", items_.size(), " item(s) has no positive weight to draw from");
        return T{};
    }

private:
    std::vector<T> items_;
    std::vector<float> weights_;
};

}  // namespace engine
