/*
 * Compares two option sets field by field; the null test comes first, so a null other is never
 * dereferenced.
 */
#include "game/control/VSPrefabs.h"

bool VSPrefabOptions::Equals(const VSPrefabOptions* other) const {
    return other && helmet == other->helmet && shield == other->shield && leftHandWeapon == other->leftHandWeapon &&
           rightHandWeapon == other->rightHandWeapon && fightStyle == other->fightStyle &&
           throwingKnifeAmount == other->throwingKnifeAmount;
}
