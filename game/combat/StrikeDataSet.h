#pragma once
// A fighter-specific strike list (the boss and mid-boss styles), read in place of the combat
// tuning's list, in CombatManager::Strikes order. Loaded from content/data/combat/.
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"
#include "game/combat/StrikeData.h"
#include "game/core/SerializedDictionary.h"

struct StrikeDataSet {
    std::vector<StrikeData> strikeDatas;
    static void Fields(engine::FieldList<StrikeDataSet>& f) { f("strikeDatas", &StrikeDataSet::strikeDatas); }
};

/// A fighter's per-index strike overrides (weapons fill it); an entry wins over the set and the
/// combat tuning's list.
using IntStrikeDataDictionary = SerializedDictionary<int, StrikeData>;

template <>
struct engine::AssetLoader<StrikeDataSet> {
    static std::shared_ptr<StrikeDataSet> Load(const Json& json, ReadContext& ctx) {
        auto set = std::make_shared<StrikeDataSet>();
        ReadValue(json, *set, ctx);
        return set;
    }
};
