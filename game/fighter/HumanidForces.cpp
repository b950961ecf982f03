#include "game/combat/CombatManager.h"
#include "game/fighter/HumanidController.h"

namespace {
template <class Record>
std::span<const Record> Shared(std::vector<Record> CombatManager::*list) {
    const CombatManager* combat = CombatManager::i.Get();
    return combat ? std::span<const Record>(combat->*list) : std::span<const Record>();
}
}  // namespace

std::span<const ImpulseForceData> HumanidController::ImpulseForceDatas() const {
    return Shared(&CombatManager::impulseForceDatas);
}
std::span<const ActiveForceData> HumanidController::ActiveForceDatas() const {
    return Shared(&CombatManager::activeForceDatas);
}
std::span<const StateForceData> HumanidController::StateForceDatas() const { return Shared(&CombatManager::stateForceDatas); }
std::span<const DuckForceData> HumanidController::DuckForceDatas() const { return Shared(&CombatManager::duckForceDatas); }
