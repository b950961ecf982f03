#pragma once
// Tree parameters that address strikes, checked when a tree loads so a bad index names its file
// and node instead of misbehaving in a fight. They read and write as plain JSON numbers.
#include <vector>

#include "engine/base/Json.h"

/// An index of the combat tuning's strike list: a CombatManager::Strikes value.
struct StrikeIndexParam {
    int index = 0;
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const { return index; }
};

/// Candidate slots of a fighter's strike table, which holds at most ten.
struct StrikeSlotsParam {
    static constexpr int kMaxSlots = 10;
    std::vector<int> slots;
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const { return engine::WriteValue(slots); }
};

/// Draw weights of those candidates: finite and not negative.
struct StrikeWeightsParam {
    std::vector<float> weights;
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const { return engine::WriteValue(weights); }
};
