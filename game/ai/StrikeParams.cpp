/*
 * Reads strike indexes, slots and weights from JSON and rejects values out of range, reporting a
 * bad list entry under its position in the list.
 */
#include "game/ai/StrikeParams.h"

#include <cmath>
#include <string>

#include "game/combat/CombatTypes.h"

void StrikeIndexParam::Read(const engine::Json& j, engine::ReadContext& ctx) {
    engine::ReadValue(j, index, ctx);
    // An index no Strikes value names has no entry the tuning is authored to hold.
    if (engine::EnumToString(static_cast<CombatTypes::Strikes>(index)) == "?")
        ctx.Fail("strike index " + std::to_string(index) + " names no strike (in order: " +
                 engine::EnumNameList<CombatTypes::Strikes>() + ")");
}

void StrikeSlotsParam::Read(const engine::Json& j, engine::ReadContext& ctx) {
    engine::ReadValue(j, slots, ctx);
    for (size_t k = 0; k < slots.size(); ++k) {
        // The step lasts for one pass of the loop, so a failure names this entry only.
        engine::PathStep step(ctx, std::to_string(k));
        if (slots[k] < 0 || slots[k] >= kMaxSlots) ctx.Fail("strike slot must be 0 to 9");
    }
}

void StrikeWeightsParam::Read(const engine::Json& j, engine::ReadContext& ctx) {
    engine::ReadValue(j, weights, ctx);
    for (size_t k = 0; k < weights.size(); ++k) {
        engine::PathStep step(ctx, std::to_string(k));
        // NaN compares false with everything, so the test for below 0 would let it through;
        // isfinite stops it, and infinity too.
        if (!std::isfinite(weights[k]) || weights[k] < 0) ctx.Fail("weight must be a number of 0 or more");
    }
}
