#include "game/seams/FighterGeneration.h"

#include "engine/scene/Object.h"
#include "game/fighter/GeneratorHumanid.h"

void FighterGeneration::ApplyAndGenerate(engine::Object& fighter, const CharacterData& data, const LevelData&,
                                         const CharacterPrefabData&, int, int team, bool, bool, bool) {
    auto* generator = fighter.GetComponent<GeneratorHumanid>();
    if (!generator) return;
    data.ApplyChangesToBase(*generator, team);
    generator->Build(true, false);
}

engine::Color FighterGeneration::OutlineColor(const engine::Object& fighter, engine::Color c) {
    const auto* generator = fighter.GetComponent<GeneratorHumanid>();
    return GeneratorHumanid::OutlineColor(c, generator ? generator->outlineBlackBlendAmount : 0);
}
