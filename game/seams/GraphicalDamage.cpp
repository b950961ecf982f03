/*
 * Passes a counted punch on to the fighter's eyes; without eyes nothing happens.
 */
#include "game/seams/GraphicalDamage.h"

#include "game/fighter/Eyes.h"
#include "game/fighter/HumanidController.h"

void GraphicalDamage::IncreaseGraphicalDamage(HumanidController& fighter) {
    if (Eyes* eyes = fighter.eyes.Get()) eyes->IncreaseDamageLevel();
}
