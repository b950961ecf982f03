#pragma once
// The authored records of the daily competition and the random level generator: a Comp mode,
// and a rule set of weight tables (read in authored order) with the exclusion pairs that keep
// clashing kit apart. The generator that reads them comes with the competition mode.
#include <string>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "game/core/SerializedDictionary.h"
#include "game/levels/LevelRecords.h"

/// One daily competition mode.
struct CompMode {
    std::string modeName;  // shown in upper case, untranslated; key of its unlock flag
    int starsToUnlock = 0;
    static void Fields(engine::FieldList<CompMode>& f) {
        f("modeName", &CompMode::modeName)("starsToUnlock", &CompMode::starsToUnlock);
    }
};

/// Two options that must not meet: "Category.value" each, such as "Shield.metal".
struct ExclusionPair {
    enum class ExclusionType { global = 0, self = 1 };
    ExclusionType exclusionType = ExclusionType::global;
    bool resolveOnA = false;  // a clash always redraws valueA; otherwise A and B are shuffled first
    std::string valueA, valueB;
    static void Fields(engine::FieldList<ExclusionPair>& f) {
        using E = ExclusionPair;
        f("exclusionType", &E::exclusionType)("resolveOnA", &E::resolveOnA)("valueA", &E::valueA)("valueB", &E::valueB);
    }
    /// The option strings offered to authors, in this order.
    static const std::vector<std::string>& ExclusionOptions();
};

struct LevelExclusions {
    std::vector<ExclusionPair> exclusions;
    static void Fields(engine::FieldList<LevelExclusions>& f) { f("exclusions", &LevelExclusions::exclusions); }
};

using ArenaDictionary = SerializedDictionary<GeneratedLevelData::Arena, float>;
using ArenaSizeIntDictionary = SerializedDictionary<LevelData::ArenaSizes, float>;  // float weights, as named
using HelmetDictionary = SerializedDictionary<CharacterData::Helmet, float>;
using FightStyleDictionary = SerializedDictionary<CharacterData::FightStyle, float>;
using LeftHandWeaponDictionary = SerializedDictionary<CharacterData::LeftHandWeapon, float>;
using RightHandWeaponDictionary = SerializedDictionary<CharacterData::RightHandWeapon, float>;
using ShieldDictionary = SerializedDictionary<CharacterData::Shield, float>;

/// One rule set of the generator.
struct LevelGenerationRules {
    LevelExclusions levelExculsions;
    ArenaDictionary arenaWeights;
    ArenaSizeIntDictionary arenaSizeOptionWeights;
    HelmetDictionary helmetOptionWeights;
    FightStyleDictionary fightStyleOptionWeights;
    LeftHandWeaponDictionary leftHandWeaponOptionWeights;
    RightHandWeaponDictionary rightHandWeaponOptionWeights;
    ShieldDictionary shieldOptionWeights;
    int symetricChance = 0;  // percent chance that team two gets team one's fighter, 0..100
    static void Fields(engine::FieldList<LevelGenerationRules>& f);
    /// Inline or from the content file a string names. Refused, naming the field: a weight
    /// table that is empty or does not add up to a positive total, a negative weight, an
    /// exclusion value that is not "Category.value" of a known category and value, and a
    /// symetricChance outside 0..100.
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
};

template <>
struct engine::EnumNames<ExclusionPair::ExclusionType> {
    using T = ExclusionPair::ExclusionType;
    static constexpr EnumName<T> names[] = {{T::global, "global"}, {T::self, "self"}};
};
