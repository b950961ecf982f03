#pragma once
// The authored level catalogue: campaign worlds, their arenas, each arena's layout in three
// sizes, the levels with their fighter slots and arena pieces, and the one saved progress
// record. Arenas, levels and character types are content assets: authored inline or as the
// path of their own file, each with an asset name apart from its fields (see RecordFiles.h).
//
// Folder layout: content/data/worlds/ holds one file per campaign mode; content/data/levels/
// one file per arena (its levels inline) plus the single levels the hub and the catalogue hold
// (main menu, versus, generated template, bonus levels); content/templates/arena/<arena>/ the
// layouts and their pieces.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Template.h"
#include "game/levels/RecordFiles.h"
#include "game/control/CharacterData.h"
#include "game/seams/ChainPoint.h"

struct LevelProgressData {
    int starsAchieved = 0;
    static void Fields(engine::FieldList<LevelProgressData>& f) { f("starsAchieved", &LevelProgressData::starsAchieved); }
};

/// Placement of an arena piece.
struct PrefabData {
    enum class PositionTypeX { Exact = 0, WallOffset = 1, Percent = 2 };

    engine::AssetRef<engine::Template> prefab;
    bool changeSides = false;
    bool overridePositionY = false;
    float positionY = 0;
    PositionTypeX positionTypeX = PositionTypeX::Exact;
    bool overridePositionX = false;
    float positionX = 0;
    float wallOffsetAmount = 0;

    static void Fields(engine::FieldList<PrefabData>& f);
    PrefabData Clone() const { return *this; }
};

/// One fighter slot of a level.
struct CharacterPrefabData {
    enum class CharacterPositionTypeX { Exact = 0, MidpointOffset = 1, Percent = 2 };
    enum class ColorOverrideType { color = 0, darker = 1, lighter = 2, hueShift = 3 };

    engine::AssetRef<engine::Template> prefab;
    std::optional<CharacterData> characterData;
    CharacterPositionTypeX positionTypeX = CharacterPositionTypeX::Exact;
    bool overridePositionX = false;
    float positionX = 0;
    float midpointOffsetAmount = 0;
    float percentAmount = 0;
    bool overridePositionY = false;
    float positionY = 0;
    bool doOverrideColor = false;
    ColorOverrideType colorOverrideType = ColorOverrideType::color;
    engine::Color color = engine::Color::White();
    float shiftAmount = 0;
    bool overrideBehaviourTree = false;
    std::string behaviourTree;  // content path of a behaviour tree
    bool overrideChainPoint = false;
    ChainPoint::ChainPairID chainPairID = ChainPoint::ChainPairID::T1_A;
    float adjustSlackAmount = 0;
    bool setAsShort = false;
    bool setPrimary = false;
    bool useSubsequentChainPairId = false;
    bool allowDoubleAttachment = false;

    static void Fields(engine::FieldList<CharacterPrefabData>& f);
    CharacterPrefabData Clone() const { return *this; }
    /// characterData.basePrefab with character data, else prefab.
    const engine::AssetRef<engine::Template>& Template() const;
};

/// One arena layout.
struct ArenaLevelData {
    PrefabData backgroundPrefab, floorPrefab, leftWallPrefab, rightWallPrefab, ceilingPrefab;
    std::vector<PrefabData> decorationPrefabs;
    static void Fields(engine::FieldList<ArenaLevelData>& f);
};

struct LevelData {
    enum class TimeMode { normal = 0, slow = 1 };
    enum class ArenaSizes { Small = 0, Medium = 1, Large = 2 };

    std::string name;  // asset name: carries the level's kind tags
    ArenaSizes arenaSize = ArenaSizes::Medium;
    std::string levelName;
    int maxStars = 3;
    int maxScore = 5;
    TimeMode timeMode = TimeMode::normal;
    bool noHud = false;
    int tip = 0;
    std::vector<CharacterPrefabData> teamOnePrefabs, teamTwoPrefabs;
    std::vector<PrefabData> arenaObjects;

    static void Fields(engine::FieldList<LevelData>& f);
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
};

/// A level of the random generator: a LevelData plus the arena of world 0 it is built in.
struct GeneratedLevelData : LevelData {
    enum class Arena { Dojo = 0, Ruins = 1, Clifftop = 2, City = 3, Forest = 4, Dunes = 5, WatchTower = 6 };
    Arena arena = Arena::Ruins;
    static void Fields(engine::FieldList<GeneratedLevelData>& f);
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
};

struct ArenaData {
    using ArenaSizes = LevelData::ArenaSizes;
    using Arena = GeneratedLevelData::Arena;

    std::string name;  // asset name: the layout cache key and the "Ruins" rule read it
    std::string arenaName;
    std::string arenaSprite;
    engine::Color tipsColor = engine::Color::White();
    std::vector<LevelData> levels;
    int uIHueShift = 0;
    std::string hudCircleBase;
    std::optional<ArenaLevelData> smallLevelData, mediumLevelData, largeLevelData;
    engine::AssetRef<ArenaLevelData> a_smallLevelData, a_mediumLevelData, a_largeLevelData;

    static void Fields(engine::FieldList<ArenaData>& f);
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
    /// The direct layout of this size (Large, Small, any other value Medium), or nullptr.
    const ArenaLevelData* GetArenaLevelData(ArenaSizes arenaSize) const;
    /// The by-reference layout of this size, in the same mapping.
    const engine::AssetRef<ArenaLevelData>& GetArenaLevelDataReference(ArenaSizes arenaSize) const;
    /// Whether a layout of this size exists, directly or by reference.
    bool HasLayout(ArenaSizes arenaSize) const;
};

struct WorldData {
    std::string modeName;
    int starsToUnlock = 0;
    std::vector<ArenaData> arenas;
    static void Fields(engine::FieldList<WorldData>& f);
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
};

/// The per-level equipment upgrades (complete vocabulary; the rules come with the shop).
struct LevelUpgrades {
    enum class Upgrades {
        Helmet_oneHit = 0,
        Helmet_twoHit = 1,
        Shield_wood = 2,
        Shield_metal = 3,
        LeftHandWeapon_glove = 4,
        LeftHandWeapon_bat = 5,
        RightHandWeapon_throwingKnife = 6,
        RightHandWeapon_gun = 7,
    };
};

template <>
struct engine::EnumNames<PrefabData::PositionTypeX> {
    using T = PrefabData::PositionTypeX;
    static constexpr EnumName<T> names[] = {{T::Exact, "Exact"}, {T::WallOffset, "WallOffset"}, {T::Percent, "Percent"}};
};
template <>
struct engine::EnumNames<CharacterPrefabData::CharacterPositionTypeX> {
    using T = CharacterPrefabData::CharacterPositionTypeX;
    static constexpr EnumName<T> names[] = {
        {T::Exact, "Exact"}, {T::MidpointOffset, "MidpointOffset"}, {T::Percent, "Percent"}};
};
template <>
struct engine::EnumNames<CharacterPrefabData::ColorOverrideType> {
    using T = CharacterPrefabData::ColorOverrideType;
    static constexpr EnumName<T> names[] = {
        {T::color, "color"}, {T::darker, "darker"}, {T::lighter, "lighter"}, {T::hueShift, "hueShift"}};
};
template <>
struct engine::EnumNames<LevelData::TimeMode> {
    using T = LevelData::TimeMode;
    static constexpr EnumName<T> names[] = {{T::normal, "normal"}, {T::slow, "slow"}};
};
template <>
struct engine::EnumNames<LevelData::ArenaSizes> {
    using T = LevelData::ArenaSizes;
    static constexpr EnumName<T> names[] = {{T::Small, "Small"}, {T::Medium, "Medium"}, {T::Large, "Large"}};
};
template <>
struct engine::EnumNames<GeneratedLevelData::Arena> {
    using T = GeneratedLevelData::Arena;
    static constexpr EnumName<T> names[] = {{T::Dojo, "Dojo"},         {T::Ruins, "Ruins"}, {T::Clifftop, "Clifftop"},
                                            {T::City, "City"},         {T::Forest, "Forest"}, {T::Dunes, "Dunes"},
                                            {T::WatchTower, "WatchTower"}};
};
