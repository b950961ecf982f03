// The catalogue's converters from versus option words to equipment values, and the record
// filler the versus set-up and the generator share.
#include "game/levels/LevelsManager.h"

LevelData::ArenaSizes LevelsManager::GetArenaSizeFromOptionString(const std::string& option) {
    using S = LevelData::ArenaSizes;
    // "medium" is not tested by name: it lands on the fallback together with an empty or
    // differently cased word, so "Large" also gives Medium.
    return option == "small" ? S::Small : option == "large" ? S::Large : S::Medium;
}

CharacterData::Helmet LevelsManager::GetHeadwareFromOptionString(const std::string& option) {
    using H = CharacterData::Helmet;
    return option == "helmet" ? H::oneHit : option == "helmet2hit" ? H::twoHit : H::none;
}

CharacterData::Shield LevelsManager::GetShieldFromOptionString(const std::string& option) {
    using S = CharacterData::Shield;
    return option == "woodshield" ? S::wood : option == "metalshield" ? S::metal : S::none;
}

CharacterData::LeftHandWeapon LevelsManager::GetGloveFromOptionString(const std::string& option) {
    using L = CharacterData::LeftHandWeapon;
    return option == "bat" ? L::bat : option == "boxing" ? L::glove : L::none;
}

CharacterData::RightHandWeapon LevelsManager::GetRightHandFromOptionString(const std::string& option) {
    using R = CharacterData::RightHandWeapon;
    return option == "throwingknife" ? R::throwingKnife : R::none;
}

CharacterData::FightStyle LevelsManager::GetFightStyleFromOptionString(const std::string& option) {
    using F = CharacterData::FightStyle;
    // "brawl" has no test of its own, so a new style needs its own branch before the final value
    // or its word silently becomes a brawl.
    return option == "cuffed" ? F::cuffed : option == "midboss" ? F::midBoss : option == "boss" ? F::bossBrawl : F::brawl;
}

int LevelsManager::GetFightersCountFromOptionString(const std::string& option) {
    // The result stays within 1 to 3: "2v2" gives 2, while "1v1" and an unlisted size such as
    // "4v4" both give 1.
    return option == "2v2" ? 2 : option == "3v3" ? 3 : 1;
}

void LevelsManager::AddWallsToGeneratedLevel(const std::string& option, LevelData& level) const {
    // Points at the catalogue's own template, which is only read here; null stands for an option
    // without walls and leaves the level untouched.
    const PrefabData* piece = option == "springboards" ? &vsPrefabSpringboard : option == "spikes" ? &vsPrefabSpikes : nullptr;
    if (!piece) return;
    level.arenaObjects.push_back(piece->Clone());
    // Cloned from the template again, so the flag set next reaches neither the template nor the
    // piece already in the level. The first piece keeps the template's own changeSides, so the
    // pair lands on opposite walls only while the template has it false.
    PrefabData other = piece->Clone();
    other.changeSides = true;
    level.arenaObjects.push_back(other);
}

void LevelsManager::AddFloorToGeneratedLevel(const std::string& option, LevelData& level) const {
    // Appends without looking for ice already in the level, so call it once per level.
    if (option == "ice") level.arenaObjects.push_back(vsPrefabIce.Clone());
}

// Overwrites just these seven fields; whatever else the caller has put in the record stays as it
// was.
void LevelsManager::SetVsCharacterData(const VSPrefabOptions& options, CharacterData& characterData) const {
    characterData.basePrefab = baseVsPrefab;
    characterData.helmet = options.helmet;
    characterData.shield = options.shield;
    characterData.fightStyle = options.fightStyle;
    characterData.leftHandWeapon = options.leftHandWeapon;
    characterData.rightHandWeapon = options.rightHandWeapon;
    characterData.throwingKnifeAmount = options.throwingKnifeAmount;
}
