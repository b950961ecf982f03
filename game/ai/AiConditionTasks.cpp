/*
 * Decides whether the AI reacts to a threat by drawing a chance for the flags that AiInput's
 * detectors raise, and answers questions about the opponent's animation and knife. A successful
 * draw stores the threat kind in AiInput's response and leaves the flags after it raised for a
 * later check.
 */
#include "game/ai/AiConditionTasks.h"

#include <cmath>

#include "engine/base/Random.h"

void CanAndShouldRespond::Fields(engine::FieldList<CanAndShouldRespond>& f) {
    f("attackResponseChance", &CanAndShouldRespond::attackResponseChance)(
        "tooCloseResponseChance", &CanAndShouldRespond::tooCloseResponseChance)(
        "breakerResponseChance", &CanAndShouldRespond::breakerResponseChance)(
        "splitsResponseChance", &CanAndShouldRespond::splitsResponseChance);
}

bool CanAndShouldRespond::TryRespond(bool& flag, int chance, AiInput::Respones kind) {
    if (!flag) return false;
    // Lowered before the draw, so a failed draw also uses up this threat.
    flag = false;
    // The draw is a whole number from 0 to 99: a chance of 30 passes on 0 to 29.
    const int r = static_cast<int>(std::floor(engine::Random::value() * 100));
    if (r >= chance) return false;
    ai().response = kind;
    return true;
}

bool CanAndShouldRespond::Ask() {
    AiInput& input = ai();
    if (!input.canRespond) return false;
    using R = AiInput::Respones;
    if (TryRespond(input.doAttackCheck, attackResponseChance.value(), R::Attack)) return true;
    // While Attack holds a double-tap strike the too-close flag waits for it.
    if (input.canTooCloseRespond && TryRespond(input.doTooCloseCheck, tooCloseResponseChance.value(), R::TooClose))
        return true;
    if (TryRespond(input.doBreakerCheck, breakerResponseChance.value(), R::Breaker)) return true;
    return TryRespond(input.doSplitsCheck, splitsResponseChance.value(), R::Splits);
}

bool IsOpponentAnimNamed::Ask() {
    for (const std::string& name : animName)
        if (ai().IsOpponentAnimationNamed(name)) return true;
    return false;
}

bool IsOpponentHoldingKnife::Ask() {
    // The draw is made only when a knife is held.
    return ai().IsOpponentHoldingKnife() && engine::Random::Range(0.f, maxValue.value()) <= probability.value();
}
