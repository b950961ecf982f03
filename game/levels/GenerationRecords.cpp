#include "game/levels/GenerationRecords.h"

const std::vector<std::string>& ExclusionPair::ExclusionOptions() {
    static const std::vector<std::string> options{"ArenaSizes.Small", "RightHandWeapon.throwingKnife",
                                                  "FightStyle.cuffed", "LeftHandWeapon.glove",
                                                  "Shield.wood",      "Shield.metal",
                                                  "Team.One"};
    return options;
}

void LevelGenerationRules::Fields(engine::FieldList<LevelGenerationRules>& f) {
    using R = LevelGenerationRules;
    f("levelExculsions", &R::levelExculsions)("arenaWeights", &R::arenaWeights)(
        "arenaSizeOptionWeights", &R::arenaSizeOptionWeights)("helmetOptionWeights", &R::helmetOptionWeights)(
        "fightStyleOptionWeights", &R::fightStyleOptionWeights)(
        "leftHandWeaponOptionWeights", &R::leftHandWeaponOptionWeights)(
        "rightHandWeaponOptionWeights", &R::rightHandWeaponOptionWeights)("shieldOptionWeights", &R::shieldOptionWeights)(
        "symetricChance", &R::symetricChance);
}
