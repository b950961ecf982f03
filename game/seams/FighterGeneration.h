#pragma once
// Stand-in until the cosmetics and the level upgrades land: the "apply and generate" step of a
// fighter built from character data. It applies the character's kit and the equipped colour
// and builds the rig; no other cosmetics and no upgrades yet, so no fighter wears a belt, eyes
// or face of the shop.
#include "engine/base/Math.h"
#include "game/levels/LevelRecords.h"

namespace engine {
class Object;
}

struct FighterGeneration {
    static void ApplyAndGenerate(engine::Object& fighter, const CharacterData& data, const LevelData& level,
                                 const CharacterPrefabData& slot, int teamMemberIndex, int team, bool useLevelUpgrades,
                                 bool useSelectedInsteadOfEquipped, bool usePlayer2Equipped);
    /// The outline the rig generator draws around a body of colour `c`: blended towards black
    /// by the fighter's generator's amount.
    static engine::Color OutlineColor(const engine::Object& fighter, engine::Color c);
};
