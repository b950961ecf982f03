/*
 * Prepares a fighter's rig generator and then builds the rig, and works out outline colours from
 * the same generator. A fighter without a generator is left alone.
 */
#include "game/seams/FighterGeneration.h"

#include "engine/scene/Object.h"
#include "game/fighter/GeneratorHumanid.h"
#include "game/seams/CustomizationManager.h"

void FighterGeneration::ApplyAndGenerate(engine::Object& fighter, const CharacterData& data, const LevelData&,
                                         const CharacterPrefabData&, int teamMemberIndex, int team, bool,
                                         bool useSelectedInsteadOfEquipped, bool usePlayer2Equipped) {
    auto* generator = fighter.GetComponent<GeneratorHumanid>();
    if (!generator) return;
    data.ApplyChangesToBase(*generator, team);
    // Without a cosmetics manager the generator keeps its colour and the rig is still built.
    if (const CustomizationManager* cosmetics = CustomizationManager::I())
        cosmetics->ApplyEquippedPlayerColor(*generator, teamMemberIndex, team, useSelectedInsteadOfEquipped,
                                            usePlayer2Equipped);
    // Comes last so that the build sees the colour set above.
    generator->Build(true, false);
}

engine::Color FighterGeneration::OutlineColor(const engine::Object& fighter, engine::Color c) {
    const auto* generator = fighter.GetComponent<GeneratorHumanid>();
    // Without a generator the blend amount is 0.
    return GeneratorHumanid::OutlineColor(c, generator ? generator->outlineBlackBlendAmount : 0);
}
