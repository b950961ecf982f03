// The hub's entry points that build a level behind the transition cover: a catalogue level,
// a generated level, or a random versus level drawn from the enabled versus options. Each
// hides the screens that asked, picks the arena and hands over to the level builder, which
// calls BuildingLevelFinishedActions at its end.
//
// The versus draws follow a fixed order (arena, size, headwear, shield, glove, right hand,
// [size again], fight style, floor, walls, fighters, [size again], [knife count]) because the
// global generator's sequence continues across everything that draws from it.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelTags.h"
#include "game/levels/LevelsManager.h"
#include "game/ui/UiManager.h"

using namespace engine;

namespace {
constexpr const char* kLog = "GameManager";

void HideScreens(const std::vector<std::string>& names, bool childsNewActiveState) {
    UiManager* ui = UiManager::i.Get();
    for (const std::string& name : names)
        if (ui && !name.empty()) ui->OnFinishTasks(name, childsNewActiveState);
}

/// x placements of each team's fighters by team size, as shares of the arena half.
std::vector<float> PercentPlacements(int fighters) {
    if (fighters == 2) return {0.4f, 0.6f};
    if (fighters == 3) return {0.3f, 0.5f, 0.7f};
    return {};
}
}  // namespace

void GameManager::BuildingLevel(const LevelData& levelData, const std::string& uIManagerChildName,
                                bool childsNewActiveState, FSMTransitionTo transitionTo) {
    HideScreens({uIManagerChildName}, childsNewActiveState);
    FinishBuildingLevel(levelData, transitionTo, false);
}

void GameManager::BuildingLevel(const LevelData& levelData, const std::vector<std::string>& uIManagerChildredName,
                                bool childsNewActiveState, FSMTransitionTo transitionTo, bool) {
    HideScreens(uIManagerChildredName, childsNewActiveState);
    FinishBuildingLevel(levelData, transitionTo, false);
}

void GameManager::FinishBuildingLevel(const LevelData& levelData, FSMTransitionTo transitionTo, bool) {
    LevelsManager* levels = LevelsManager::i.Get();
    LoadedLevelManager* registry = LoadedLevelManager::I();
    const auto* arenas = levels ? &levels->WorldData().arenas : nullptr;
    if (!registry || !arenas || registry->arenaIndex < 0 || registry->arenaIndex >= static_cast<int>(arenas->size())) {
        LogError(kLog, "no arena ", registry ? registry->arenaIndex : -1, " in the current mode: \"", levelData.name,
                 "\" is not built");
        return;
    }
    LevelBuilder::BuildLevel((*arenas)[registry->arenaIndex], levelData, transitionTo,
                             LevelBuilder::LevelBuildType::normal, false, false);
}

void GameManager::FinishBuildingLevel(const GeneratedLevelData& generatedLevelData, FSMTransitionTo transitionTo, bool) {
    LevelsManager* levels = LevelsManager::i.Get();
    const auto* arenas = levels ? &levels->WorldData(0).arenas : nullptr;
    int arena = static_cast<int>(generatedLevelData.arena);
    if (!arenas || arena >= static_cast<int>(arenas->size())) {
        LogError(kLog, "world 0 has no arena ", arena, ": the generated level is not built");
        return;
    }
    // The registry names the arena the fight is in, so the HUD and the Comp results read it.
    if (LoadedLevelManager* registry = LoadedLevelManager::I()) registry->arenaIndex = arena;
    LevelBuilder::BuildLevel((*arenas)[arena], generatedLevelData, transitionTo, LevelBuilder::LevelBuildType::normal,
                             false, false);
}

std::string GameManager::GetRandomAvailableOptions(const std::string& rowKey,
                                                   const std::vector<std::string>& excludedStrings) {
    std::vector<std::string> options;
    // Saved words the panel no longer offers are never drawn (the checks ignore them too).
    const UiManager* ui = UiManager::i.Get();
    for (const auto& [option, enabled] : vSSettings[rowKey])
        if (enabled && (!ui || ui->IsVSOptionOnPanel(rowKey, option)) &&
            std::find(excludedStrings.begin(), excludedStrings.end(), option) == excludedStrings.end())
            options.push_back(option);
    if (options.empty()) {
        LogError(kLog, "versus row \"", rowKey, "\" has no option left to draw");
        return {};
    }
    return options[Random::Range(0, static_cast<int>(options.size()))];
}

void GameManager::BuildingVSLevel(const std::vector<std::string>& uIManagerChildNames, bool childsNewActiveState,
                                  FSMTransitionTo transitionTo) {
    HideScreens(uIManagerChildNames, childsNewActiveState);
    LevelsManager* levels = LevelsManager::i.Get();
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!levels || !registry || vsLevel.teamOnePrefabs.empty() || vsLevel.teamTwoPrefabs.empty()) {
        LogError(kLog, "no catalogue, registry or versus template with a fighter per team: no versus level");
        return;
    }
    using LM = LevelsManager;
    using Size = LevelData::ArenaSizes;
    LevelData level = vsLevel;
    registry->levelData = level;

    std::string arena = LevelTags::Lower(GetRandomAvailableOptions("arenas"));
    registry->arenaIndex = 0;
    const auto& arenas = levels->WorldData().arenas;
    for (size_t a = 0; a < arenas.size(); ++a)
        if (LevelTags::Lower(arenas[a].name) == arena) registry->arenaIndex = static_cast<int>(a);

    level.arenaSize = LM::GetArenaSizeFromOptionString(GetRandomAvailableOptions("arena size"));
    // An emptied row keeps the earlier choice: with only "small" enabled the arena stays small.
    auto redrawSizeAboveSmall = [&] {
        std::string size = GetRandomAvailableOptions("arena size", {"small"});
        if (!size.empty()) level.arenaSize = LM::GetArenaSizeFromOptionString(size);
    };
    VSPrefabOptions options;
    options.helmet = LM::GetHeadwareFromOptionString(GetRandomAvailableOptions("headwear"));
    options.shield = LM::GetShieldFromOptionString(GetRandomAvailableOptions("shield"));
    options.leftHandWeapon = LM::GetGloveFromOptionString(GetRandomAvailableOptions("glove"));
    options.rightHandWeapon = LM::GetRightHandFromOptionString(GetRandomAvailableOptions("right hand"));
    using Right = CharacterData::RightHandWeapon;
    if (options.rightHandWeapon == Right::throwingKnife) {
        if (level.arenaSize == Size::Small) redrawSizeAboveSmall();
        if (options.leftHandWeapon == CharacterData::LeftHandWeapon::bat) options.rightHandWeapon = Right::none;
    }
    options.fightStyle = LM::GetFightStyleFromOptionString(GetRandomAvailableOptions("fight style"));
    if (options.fightStyle == CharacterData::FightStyle::cuffed) {
        options.shield = CharacterData::Shield::none;
        options.leftHandWeapon = CharacterData::LeftHandWeapon::none;
        options.rightHandWeapon = Right::none;
    }
    levels->AddFloorToGeneratedLevel(GetRandomAvailableOptions("floor"), level);
    std::string walls = GetRandomAvailableOptions("walls");
    if (level.arenaSize == Size::Small) walls = "nowalls";
    levels->AddWallsToGeneratedLevel(walls, level);
    std::vector<std::string> fighterExclusions;
    if (walls != "nowalls") fighterExclusions.push_back("3v3");
    std::string fightersOption = GetRandomAvailableOptions("fighters", fighterExclusions);
    // An emptied row (only "3v3" enabled beside walls) falls back to one a side.
    int fighters = LM::GetFightersCountFromOptionString(fightersOption);
    if (fighters == 3 && level.arenaSize == Size::Small) redrawSizeAboveSmall();
    if (options.rightHandWeapon == Right::throwingKnife) {
        using K = CharacterData::ThrowingKnifeAmount;
        options.throwingKnifeAmount = fighters == 1   ? static_cast<K>(Random::Range(0, 4))
                                      : fighters == 2 ? static_cast<K>(Random::Range(0, 2))
                                                      : K::one;
    }
    CharacterData character;
    levels->SetVsCharacterData(options, character);
    level.teamOnePrefabs.front().characterData = character;
    level.teamTwoPrefabs.front().characterData = character;
    std::vector<float> placements = PercentPlacements(fighters);
    for (auto* team : {&level.teamOnePrefabs, &level.teamTwoPrefabs}) {
        if (placements.empty()) continue;
        while (static_cast<int>(team->size()) < fighters) team->push_back(team->front().Clone());
        for (size_t i = 0; i < team->size() && i < placements.size(); ++i) {
            CharacterPrefabData& slot = (*team)[i];
            slot.overridePositionX = true;
            slot.positionTypeX = CharacterPrefabData::CharacterPositionTypeX::Percent;
            slot.percentAmount = placements[i];
        }
    }
    registry->levelData = level;
    FinishBuildingLevel(level, transitionTo, false);
}
