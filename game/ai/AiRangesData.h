#pragma once
// The AI's reach and safety distances, world units along x. Loaded from content/data/ai/.
#include "engine/base/AnimationCurve.h"
#include "engine/base/Json.h"

struct AiRangesData {
    float breakerThreatInteruptAttackRange = 0;
    float opponentBreakerAttackRange = 0;
    /// Multiplier of that reach over the normalised time of the opponent's release state.
    engine::AnimationCurve opponentBreakerAttackRangeCurve;
    float splitsStrikeRange = 0;
    float wallBuffer = 0;            // inset of wall and spike edges
    float spikesBuffer = 0;          // closer than this to the spikes behind: too close
    float spikesDashBackBuffer = 0;  // closer than this: no dash back

    static void Fields(engine::FieldList<AiRangesData>& f) {
        f("breakerThreatInteruptAttackRange", &AiRangesData::breakerThreatInteruptAttackRange)(
            "opponentBreakerAttackRange", &AiRangesData::opponentBreakerAttackRange)(
            "opponentBreakerAttackRangeCurve", &AiRangesData::opponentBreakerAttackRangeCurve)(
            "splitsStrikeRange", &AiRangesData::splitsStrikeRange)("wallBuffer", &AiRangesData::wallBuffer)(
            "spikesBuffer", &AiRangesData::spikesBuffer)("spikesDashBackBuffer", &AiRangesData::spikesDashBackBuffer);
    }
};
