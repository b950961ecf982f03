/*
 * Generates the day's levels for a Comp mode from its stored seed and hands one to GameManager to
 * build. SetDailySeed has to run before BuildingCompLevels, which otherwise generates from
 * whatever seed the slot holds, 0 at first. The cached list is reused while its recorded seed
 * equals the current one. The per-mode lists share one mode index, and GameManagerDebug can
 * replace the seed, the rules or the round while debugComp is on.
 */
#include "game/levels/CompManager.h"

#include <ctime>
#include <limits>

#include "engine/base/Log.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Singleton.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelsManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/ui/UiManager.h"

using namespace engine;

namespace {
constexpr const char* kLog = "CompManager";

// Null when there is no GameManager or it carries no debug component; callers treat both as "no
// overrides".
const GameManagerDebug* DebugSwitches() {
    GameManager* game = GameManager::NullProofI();
    return game ? game->GetComponent<GameManagerDebug>() : nullptr;
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
    return stamp;
}

bool InRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }
}  // namespace

Handle<CompManager> CompManager::i;

// BuildingCompLevels falls back to round 0, so a count of 0 would leave it indexing an empty list.
void CompManager::RoundCount::Read(const Json& j, ReadContext& ctx) {
    ReadValue(j, value, ctx);
    if (value < 1) ctx.Fail("a Comp mode generates at least one level a day, not " + std::to_string(value));
}

void CompManager::Fields(FieldList<CompManager>& f) {
    using C = CompManager;
    f("totalRounds", &C::totalRounds)("timeLeft", &C::timeLeft)("levelGenerationRules", &C::levelGenerationRules);
}

void CompManager::Awake() {
    if (!ClaimSingleton(i, this, KeepOnLoad::WhenRoot)) return;
    FitModeSlots();
    const size_t modes = currentRound.size();
    // This only reports the mismatch early; BuildingCompLevels refuses such a mode when it is
    // played.
    if (totalRounds.size() < modes || levelGenerationRules.size() < modes)
        LogError(kLog, "the catalogue has ", modes, " Comp mode(s) but only ", totalRounds.size(), " totalRounds and ",
                 levelGenerationRules.size(), " levelGenerationRules: those modes cannot be played");
}

// Resizing keeps existing entries, so a grown catalogue does not lose cached levels; new slots
// start with seed 0 and no levels. Without a LevelsManager the size is 0 and the lists are
// emptied.
void CompManager::FitModeSlots() {
    const size_t modes = LevelsManager::i ? LevelsManager::i->compModes.size() : 0;
    currentRound.resize(modes, 0);
    baseSeed.resize(modes, 0);
    generatedLevels.resize(modes);
    generatedFromSeed_.resize(modes, 0);
}

CompManager* CompManager::I() { return FindSingleton(i, "CompManager"); }

int CompManager::CurrentModeIndex() const { return LevelsManager::i ? LevelsManager::i->currentModeIndex : 0; }

int64_t CompManager::GetRoundSeed(int roundIndex) const {
    const int mode = CurrentModeIndex();
    return (InRange(mode, baseSeed.size()) ? baseSeed[mode] : 0) + roundIndex;
}

bool CompManager::SetDailySeed(int compModeIndex) {
    FitModeSlots();
    if (!InRange(compModeIndex, baseSeed.size())) {
        LogError(kLog, "no Comp mode ", compModeIndex, " (there are ", baseSeed.size(), "): no daily seed");
        return false;
    }
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    std::optional<int64_t> seed = DailySeed::BaseSeed(compModeIndex, now);
    // -1 stands for no override. A fixed seed also replaces an empty result from DailySeed, and
    // still has to pass the range check below.
    if (const GameManagerDebug* debug = DebugSwitches(); debug && debug->debugComp && debug->debugCompBaseSeed != -1)
        seed = debug->debugCompBaseSeed;
    const int64_t lastRound = InRange(compModeIndex, totalRounds.size()) ? totalRounds[compModeIndex].value : 1;
    // Adding the whole round count keeps base + r within an int for each round: with 5 rounds the
    // largest base accepted is 2147483642. Mode 10 on 7 March 2025 gives 20250307100 and is
    // refused.
    if (!seed || *seed < 0 || *seed + lastRound > std::numeric_limits<int>::max()) {
        LogError(kLog, "the daily seed of Comp mode ", compModeIndex, " does not fit the generator's 32-bit seed");
        return false;
    }
    LogInfo(kLog, "datetime: ", UtcStamp(now), " - seed: ", *seed);
    // Only the seed changes here; levels cached from another seed stay until BuildingCompLevels
    // sees the difference.
    baseSeed[compModeIndex] = *seed;
    return true;
}

// The mode is not range-checked here; BuildingCompLevels does that before calling. The result is a
// reference into the debug component or the authored list, so neither may change while it is in
// use.
const LevelGenerationRules& CompManager::RulesFor(int mode) const {
    const GameManagerDebug* debug = DebugSwitches();
    if (debug && debug->debugComp && debug->debugUseTestGenerationRules) return debug->debugTestGenerationRules;
    return levelGenerationRules[mode];
}

int CompManager::RoundToPlay(int roundCount) const {
    const GameManagerDebug* debug = DebugSwitches();
    if (!debug || !debug->debugComp || debug->debugCompRoundIndexToPlay == -1) return 0;
    if (InRange(debug->debugCompRoundIndexToPlay, static_cast<size_t>(roundCount))) return debug->debugCompRoundIndexToPlay;
    LogError(kLog, "debugCompRoundIndexToPlay ", debug->debugCompRoundIndexToPlay, " is outside the ", roundCount,
             " round(s) of the day: round 0 is played");
    return 0;
}

void CompManager::BuildingCompLevels(const std::vector<std::string>& uIManagerChildNames, bool childsNewActiveState,
                                     GameManager::FSMTransitionTo transitionTo) {
    if (UiManager* ui = UiManager::i.Get())
        for (const std::string& name : uIManagerChildNames) ui->OnFinishTasks(name, childsNewActiveState);
    FitModeSlots();
    const int m = CurrentModeIndex();
    GameManager* game = GameManager::i.Get();
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!game || !registry || !InRange(m, generatedLevels.size()) || !InRange(m, totalRounds.size()) ||
        !InRange(m, levelGenerationRules.size())) {
        LogError(kLog, "Comp mode ", m, " has no rounds or rules (or the scene no GameManager): no Comp level built");
        return;
    }
    // The seeds alone are not enough: a fresh slot has 0 for both, and only the empty optional
    // shows that nothing was generated yet.
    if (generatedLevels[m] && generatedFromSeed_[m] == baseSeed[m]) {
        LogInfo(kLog, "Levels already generated for Comp Mode index: ", m);
    } else {
        LogInfo(kLog, "Generating Comp Levels for Comp Mode index: ", m);
        std::vector<GeneratedLevelData> levels;
        // The narrowing cast keeps the value because SetDailySeed stores only seeds whose full
        // span of rounds fits an int.
        for (int r = 0; r < totalRounds[m].value; ++r)
            levels.push_back(LevelGenerator::GenerateRandomLevel(static_cast<int>(GetRoundSeed(r)), RulesFor(m)));
        // The finished list and its seed are stored together, so the slot never pairs a partial
        // list with the new seed.
        generatedLevels[m] = std::move(levels);
        generatedFromSeed_[m] = baseSeed[m];
    }
    // RoundToPlay returns 0 or a debug round below the count, so the index stays inside the
    // generated list.
    const GeneratedLevelData& level = (*generatedLevels[m])[RoundToPlay(totalRounds[m].value)];
    // The registry gets its copy first, so it already holds this level when FinishBuildingLevel
    // runs.
    registry->levelData = level;
    game->FinishBuildingLevel(level, transitionTo, false);
}
