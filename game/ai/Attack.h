#pragma once
// The AI's strike: picks one of the fighter's strike slots by weighted chance, optionally walks
// into that strike's reach, plays the button pattern of its kind (a tap released into a punch,
// a double tap held into a head butt, a double tap of defense charged into the block breaker)
// and repeats for attackCount strikes plus up to two random extras.
//
// While a knife is in hand the breaker slot throws it (special strike 10) and weighs more.
// During a double-tap strike the too-close answer waits (AiInput::canTooCloseRespond); an
// interruption gives it back.
#include <vector>

#include "game/ai/AiTask.h"
#include "game/ai/StrikeParams.h"
#include "game/combat/StrikeData.h"

class Attack : public AiAction {
public:
    int attackCount = 1;  // strikes per run before the random extras
    int attacks = 0;      // strikes left in this run
    int percentChanceFirstAdditionalAttack = 0;
    int percentChanceSecondAdditionalAttack = 0;  // tried only after the first extra was won
    int strikeDataIndex = 0;                       // the chosen strike, a CombatManager::Strikes value
    bool previousDoubleDown = false;               // the double-tap stage of the strike was reached
    StrikeSlotsParam strikeDataIndexes;            // candidate slots of the fighter's strike table
    StrikeWeightsParam childWeights;               // one weight per candidate
    float probability = 0, currentProbability = 0;  // the weighted draw and its remainder
    float attackRange = 0;                          // reach of the chosen strike
    bool skipIfChainedNotInRange = false;
    bool moveToAttackRange = false;
    bool attackStarted = false;
    float notGroundedTimeoutCount = 0;

    static void Fields(engine::FieldList<Attack>& f);

    /// The candidates' weights summed.
    float GetTotal(const std::vector<int>& indexes, const std::vector<float>& weights) const;
    /// The authored weight; the breaker slot with a knife in hand adds 1 + 0.5 per pouched knife.
    float GetWeight(int slot, float weight) const;
    /// Chooses the next strike and its reach.
    void SetStrikeDataIndex();
    /// The weighted choice of a slot; a draw at the very top of the range takes the last one.
    int GetRandomStrikeDataIndexFromProbabilityWeights(const std::vector<int>& indexes,
                                                       const std::vector<float>& weights);
    bool DoStrikeDataIndexesIncludeDashBack() const;
    /// Drops the candidates whose strike starts with a dash back (the breakers), last first.
    void RemoveDashBackMove(std::vector<int>& indexes, std::vector<float>& weights) const;
    /// The strike to play: the chosen strike's data, or the knife throw for a breaker while a
    /// knife is in hand; nullptr when the fighter has none.
    const StrikeData* CurrentStrikeData() const;

protected:
    void Setup() override;
    void Begin() override;
    void Tick() override;
    void Stop(bool interrupted) override;

private:
    bool IsDashBackSlot(int slot) const;
    int StrikeOfSlot(int slot) const;
    /// True while an airborne fighter is still given time to land (the step stops there).
    bool WaitForLanding();
    /// False when the step stops here: no strike left (the run ends) or still waiting to land.
    bool StrikeLeftAndLanded();
    void FinishStrike();
    void PlayOffenseUp();
    void PlayOffenseDoubleDownHold();
    void PlayDefenseDoubleDownChargeRelease();

    bool candidatesValid_ = false;
};
