/*
 * Ties the catalogue records to their JSON form and answers which template or layout a record
 * uses. The Fields functions pair each key with a member, and the same list serves reading and
 * writing. Levels, arenas and worlds add Read and Write, where Read also accepts the path of a
 * separate file in place of an inline record. The arena lookups choose by size between two ways of
 * storing a layout: held directly or named by reference.
 */
#include "game/levels/LevelRecords.h"

using namespace engine;

// The strings are the keys of the authored content: a member can be renamed freely, but a changed
// key no longer matches existing files.
void PrefabData::Fields(FieldList<PrefabData>& f) {
    using P = PrefabData;
    f("prefab", &P::prefab)("changeSides", &P::changeSides)("overridePositionY", &P::overridePositionY)(
        "positionY", &P::positionY)("positionTypeX", &P::positionTypeX)("overridePositionX", &P::overridePositionX)(
        "positionX", &P::positionX)("wallOffsetAmount", &P::wallOffsetAmount);
}

void CharacterPrefabData::Fields(FieldList<CharacterPrefabData>& f) {
    using C = CharacterPrefabData;
    f("prefab", &C::prefab)("characterData", &C::characterData)("positionTypeX", &C::positionTypeX)(
        "overridePositionX", &C::overridePositionX)("positionX", &C::positionX)(
        "midpointOffsetAmount", &C::midpointOffsetAmount)("percentAmount", &C::percentAmount)(
        "overridePositionY", &C::overridePositionY)("positionY", &C::positionY)("doOverrideColor", &C::doOverrideColor)(
        "colorOverrideType", &C::colorOverrideType)("color", &C::color)("shiftAmount", &C::shiftAmount)(
        "overrideBehaviourTree", &C::overrideBehaviourTree)("behaviourTree", &C::behaviourTree)(
        "overrideChainPoint", &C::overrideChainPoint)("chainPairID", &C::chainPairID)(
        "adjustSlackAmount", &C::adjustSlackAmount)("setAsShort", &C::setAsShort)("setPrimary", &C::setPrimary)(
        "useSubsequentChainPairId", &C::useSubsequentChainPairId)("allowDoubleAttachment", &C::allowDoubleAttachment);
}

// Character data wins as soon as it is present, even if its basePrefab is empty. The result refers
// into this slot, so it must not outlive the slot or a reset of characterData.
const AssetRef<Template>& CharacterPrefabData::Template() const {
    return characterData ? characterData->basePrefab : prefab;
}

void ArenaLevelData::Fields(FieldList<ArenaLevelData>& f) {
    using A = ArenaLevelData;
    f("backgroundPrefab", &A::backgroundPrefab)("floorPrefab", &A::floorPrefab)("leftWallPrefab", &A::leftWallPrefab)(
        "rightWallPrefab", &A::rightWallPrefab)("ceilingPrefab", &A::ceilingPrefab)(
        "decorationPrefabs", &A::decorationPrefabs);
}

void LevelData::Fields(FieldList<LevelData>& f) {
    using L = LevelData;
    f("name", &L::name)("arenaSize", &L::arenaSize)("levelName", &L::levelName)("maxStars", &L::maxStars)(
        "maxScore", &L::maxScore)("timeMode", &L::timeMode)("noHud", &L::noHud)("tip", &L::tip)(
        "teamOnePrefabs", &L::teamOnePrefabs)("teamTwoPrefabs", &L::teamTwoPrefabs)("arenaObjects", &L::arenaObjects);
}
void LevelData::Read(const Json& j, ReadContext& ctx) { ReadInlineOrFile(j, *this, ctx, name); }
Json LevelData::Write() const { return WriteFields(FieldsOf<LevelData>(), *this); }

void GeneratedLevelData::Fields(FieldList<GeneratedLevelData>& f) {
    // Takes over the LevelData keys first, so a generated level is a level record with one extra
    // key, arena.
    f.Inherit<LevelData>()("arena", &GeneratedLevelData::arena);
}
// Defined again because the inherited Read would treat the record as a plain LevelData and miss
// the arena; Write is repeated for the same reason.
void GeneratedLevelData::Read(const Json& j, ReadContext& ctx) { ReadInlineOrFile(j, *this, ctx, name); }
Json GeneratedLevelData::Write() const { return WriteFields(FieldsOf<GeneratedLevelData>(), *this); }

void ArenaData::Fields(FieldList<ArenaData>& f) {
    using A = ArenaData;
    f("name", &A::name)("arenaName", &A::arenaName)("arenaSprite", &A::arenaSprite)("tipsColor", &A::tipsColor)(
        "levels", &A::levels)("uIHueShift", &A::uIHueShift)("hudCircleBase", &A::hudCircleBase)(
        "smallLevelData", &A::smallLevelData)("mediumLevelData", &A::mediumLevelData)(
        "largeLevelData", &A::largeLevelData)("a_smallLevelData", &A::a_smallLevelData)(
        "a_mediumLevelData", &A::a_mediumLevelData)("a_largeLevelData", &A::a_largeLevelData);
}
void ArenaData::Read(const Json& j, ReadContext& ctx) { ReadInlineOrFile(j, *this, ctx, name); }
Json ArenaData::Write() const { return WriteFields(FieldsOf<ArenaData>(), *this); }

const ArenaLevelData* ArenaData::GetArenaLevelData(ArenaSizes arenaSize) const {
    // Looks only at the directly held layouts, so nullptr can still mean that one is set by
    // reference. The pointer aims into the optional and lasts only until that layout is reset or
    // the arena goes away.
    const auto& layout = arenaSize == ArenaSizes::Large   ? largeLevelData
                         : arenaSize == ArenaSizes::Small ? smallLevelData
                                                          : mediumLevelData;
    return layout ? &*layout : nullptr;
}

const AssetRef<ArenaLevelData>& ArenaData::GetArenaLevelDataReference(ArenaSizes arenaSize) const {
    // The reference returned may be empty, so callers have to check it.
    return arenaSize == ArenaSizes::Large ? a_largeLevelData : arenaSize == ArenaSizes::Small ? a_smallLevelData
                                                                                                : a_mediumLevelData;
}

bool ArenaData::HasLayout(ArenaSizes arenaSize) const {
    // With only a_largeLevelData set, Large gives true through the second test, while Small and
    // Medium give false.
    return GetArenaLevelData(arenaSize) || !GetArenaLevelDataReference(arenaSize).empty();
}

void WorldData::Fields(FieldList<WorldData>& f) {
    f("modeName", &WorldData::modeName)("starsToUnlock", &WorldData::starsToUnlock)("arenas", &WorldData::arenas);
}
void WorldData::Read(const Json& j, ReadContext& ctx) {
    std::string assetName;  // worlds are known by their modeName, not by a file name
    ReadInlineOrFile(j, *this, ctx, assetName);
}
Json WorldData::Write() const { return WriteFields(FieldsOf<WorldData>(), *this); }
