#include "game/seams/FighterGeneration.h"

#include "engine/scene/Object.h"
#include "game/fighter/GeneratorHumanid.h"

void FighterGeneration::ApplyAndGenerate(engine::Object& fighter, const CharacterData&, const LevelData&,
                                         const CharacterPrefabData&, int, int, bool, bool, bool) {
    if (auto* generator = fighter.GetComponent<GeneratorHumanid>()) generator->Build(true, false);
}

engine::Color FighterGeneration::OutlineColor(const engine::Object& fighter, engine::Color c) {
    const auto* generator = fighter.GetComponent<GeneratorHumanid>();
    float blend = generator ? generator->outlineBlackBlendAmount : 0;
    engine::Color o = engine::Lerp(c, engine::Color::Black(), blend);
    o.a = c.a;
    return o;
}
