#pragma once
// What a versus fight can draw: the options that select a fighter, and one drawable fighter.
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/scene/Template.h"
#include "game/control/CharacterData.h"

/// The options that select a versus fighter.
struct VSPrefabOptions {
    CharacterData::Helmet helmet = CharacterData::Helmet::none;
    CharacterData::Shield shield = CharacterData::Shield::none;
    CharacterData::LeftHandWeapon leftHandWeapon = CharacterData::LeftHandWeapon::none;
    CharacterData::RightHandWeapon rightHandWeapon = CharacterData::RightHandWeapon::none;
    CharacterData::FightStyle fightStyle = CharacterData::FightStyle::brawl;
    CharacterData::ThrowingKnifeAmount throwingKnifeAmount = CharacterData::ThrowingKnifeAmount::one;

    /// False for null; else all six options equal.
    bool Equals(const VSPrefabOptions* other) const;
};

/// One fighter a versus fight can draw.
struct VSPrefabs {
    engine::AssetRef<engine::Template> prefab;
    std::optional<CharacterData> characterData;
    VSPrefabOptions prefabOptions;

    /// The character's base template when there is a character, else prefab.
    const engine::AssetRef<engine::Template>& GetPrefab() const { return characterData ? characterData->basePrefab : prefab; }
};
