#pragma once
// The daily competition on the scene object "CompManager": turns today's UTC date into a base
// seed per Comp mode, generates each mode's levels of the day (round r from base seed + r) and
// builds the round to play. Levels are cached per mode together with the seed they came from,
// so a game left running past midnight UTC generates the new day's levels on the next play.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/core/GameManager.h"
#include "game/levels/DailySeed.h"
#include "game/levels/GenerationRecords.h"

class CompManager : public engine::Component {
public:
    /// How many levels a Comp mode generates a day; refused at load below 1.
    struct RoundCount {
        int value = 1;
        void Read(const engine::Json& j, engine::ReadContext& ctx);
        engine::Json Write() const { return value; }
    };

    static engine::Handle<CompManager> i;

    std::vector<int> currentRound;                                  // per Comp mode; not advanced
    std::vector<RoundCount> totalRounds;                            // per Comp mode, authored
    std::vector<float> timeLeft;                                    // authored; nothing reads it yet
    std::vector<std::optional<std::vector<GeneratedLevelData>>> generatedLevels;  // per Comp mode
    std::vector<int64_t> baseSeed;                                  // per Comp mode, set by SetDailySeed
    std::vector<LevelGenerationRules> levelGenerationRules;         // per Comp mode, authored
    /// The moment the day's seed is read from; tests hand in a fixed one.
    DailySeed::UtcClock clock = std::chrono::system_clock::now;

    static void Fields(engine::FieldList<CompManager>& f);
    /// The first instance becomes `i` (kept across loads at the scene root) and sizes its
    /// per-mode lists from the catalogue's Comp modes; a later one destroys its object.
    void Awake() override;

    /// `i`, or the CompManager of the scene object "CompManager".
    static CompManager* I();
    /// The catalogue's current mode index (a Comp index during a Comp fight).
    int CurrentModeIndex() const;
    /// baseSeed of the current mode + roundIndex.
    int64_t GetRoundSeed(int roundIndex) const;
    /// baseSeed[compModeIndex] := the day's seed on `clock` (or the developer's fixed seed), and
    /// the log line "datetime: {0} - seed: {1}". False (logged, nothing changed) for a mode
    /// outside the lists or a seed that does not fit the generator's 32-bit seed.
    bool SetDailySeed(int compModeIndex);
    /// Hides the named screens, generates the current mode's levels unless this seed's are
    /// cached, and builds the round to play (0, or the developer's round) in world 0.
    void BuildingCompLevels(const std::vector<std::string>& uIManagerChildNames, bool childsNewActiveState,
                            GameManager::FSMTransitionTo transitionTo);

private:
    /// One slot per catalogue Comp mode in the per-mode lists (the catalogue can grow).
    void FitModeSlots();
    /// The developer's rules when they ask for the test rules, else the mode's own.
    const LevelGenerationRules& RulesFor(int mode) const;
    int RoundToPlay(int roundCount) const;
    std::vector<int64_t> generatedFromSeed_;  // per Comp mode: the base seed of the cached levels
};
