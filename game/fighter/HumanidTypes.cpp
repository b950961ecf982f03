/*
 * Builds a limb's child name by turning underscores into blanks.
 */
#include "game/fighter/HumanidTypes.h"

#include <algorithm>

std::string HumanidTypes::LimbName(Rbs limb) {
    std::string name(engine::EnumToString(limb));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}
