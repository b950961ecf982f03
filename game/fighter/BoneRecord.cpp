/*
 * Loads one bone record, checks that its settings agree with each other, and writes it back
 * through the same field list. Read fills the fields first and runs CheckAuthored on the result,
 * so a check can compare one field with another. SpriteSet::Find is a separate lookup from a spec
 * name to its limb picture.
 */
#include "game/fighter/BoneRecord.h"

#include <algorithm>

namespace {
// "None" counts as a bone name here, which lets it pass as a parent; CheckAuthored has to refuse
// it separately as a bone's own name.
bool IsBoneName(const std::string& name) {
    return std::find(BoneSpecs::Bones.begin(), BoneSpecs::Bones.end(), name) != BoneSpecs::Bones.end();
}
}  // namespace

void BoneSpecs::Fields(engine::FieldList<BoneSpecs>& f) {
    using B = BoneSpecs;
    // These strings are the keys of the authored data, odd spellings included, so renaming one
    // cuts off data written under the old key.
    f("name", &B::name)("length", &B::length)("boneParent", &B::boneParent)("limbParent", &B::limbParent)(
        "initialRotation", &B::initialRotation)("percentAlongPosition", &B::percentAlongPosition)(
        "physShape", &B::physShape)("symetrical", &B::symetrical)("symetricType", &B::symetricType)(
        "useSymetricAnim", &B::useSymetricAnim)("leadGroup", &B::leadGroup)("ignoreFacingAnim", &B::ignoreFacingAnim)(
        "giveIk", &B::giveIk)("initialIkDistancePercent", &B::initialIkDistancePercent)(
        "minIkDistancePercent", &B::minIkDistancePercent)("counterParentLimbRotation", &B::counterParentLimbRotation)(
        "freezeRotationZ", &B::freezeRotationZ)("collisionDetectionMode", &B::collisionDetectionMode)(
        "isKinematic", &B::isKinematic)("customLimbMass", &B::customLimbMass)("limbMass", &B::limbMass)(
        "customLimbDrag", &B::customLimbDrag)("limbDrag", &B::limbDrag)("customBoneWidth", &B::customBoneWidth)(
        "boneWidth", &B::boneWidth)("hasNoneParentedHinge", &B::hasNoneParentedHinge)("useSpring", &B::useSpring)(
        "customSpring", &B::customSpring)("spring", &B::spring)("customDamper", &B::customDamper)("damper", &B::damper)(
        "useLimits", &B::useLimits)("limitMin", &B::limitMin)("limitMax", &B::limitMax)(
        "symeticrLimits", &B::symeticrLimits)("strikeAreas", &B::strikeAreas)("hasSpringWeakner", &B::hasSpringWeakner)(
        "hasIncreasedSolvers", &B::hasIncreasedSolvers)("hasWallCollisionSound", &B::hasWallCollisionSound)(
        "wallImpactSoundGroup", &B::wallImpactSoundGroup)("hasDustKicker", &B::hasDustKicker)(
        "hasSplitsDustKicker", &B::hasSplitsDustKicker)("dustPrefab", &B::dustPrefab)("attachments", &B::attachments)(
        "hasLineConnector", &B::hasLineConnector)("halfLineConnector", &B::halfLineConnector)(
        "hasSpriteSwapper", &B::hasSpriteSwapper)("spriteSwaperSheetName", &B::spriteSwaperSheetName)(
        "hasLimbHighlightSprite", &B::hasLimbHighlightSprite)("useShapes", &B::useShapes);
}

void BoneSpecs::CheckAuthored(engine::ReadContext& ctx) const {
    auto fail = [&](const char* field, const std::string& problem) {
        // Puts the field's name on the context's path while the failure is reported.
        engine::PathStep step(ctx, field);
        ctx.Fail(problem);
    };
    if (name == "None" || !IsBoneName(name)) fail("name", "'" + name + "' is not a bone name (Root, Torso, Head, Arm, Forearm, Leg, Shin, Hand)");
    if (!IsBoneName(boneParent)) fail("boneParent", "'" + boneParent + "' is not a bone name or \"None\"");
    if (!IsBoneName(limbParent)) fail("limbParent", "'" + limbParent + "' is not a bone name or \"None\"");
    // Written as a negation so that NaN fails as well as zero and negative lengths.
    if (!(length > 0)) fail("length", "expected a length above 0");
    // Checked only when the limits are in use; equal limits pass, so -30 to 90 and 0 to 0 are
    // accepted but 90 to -30 is not.
    if (useLimits && limitMin > limitMax) fail("limitMax", "the upper limit is below the lower one");
    if (customLimbMass && !(limbMass > 0)) fail("limbMass", "expected a mass above 0");
    if (hasWallCollisionSound && wallImpactSoundGroup.empty())
        fail("wallImpactSoundGroup", "hasWallCollisionSound needs the sound group to play");
    if ((hasDustKicker || hasSplitsDustKicker) && dustPrefab.empty())
        fail("dustPrefab", "a dust kicker needs the dust effect template");
}

void BoneSpecs::Read(const engine::Json& j, engine::ReadContext& ctx) {
    engine::ReadFields(engine::FieldsOf<BoneSpecs>(), j, *this, ctx);
    CheckAuthored(ctx);
}

engine::Json BoneSpecs::Write() const { return engine::WriteFields(engine::FieldsOf<BoneSpecs>(), *this); }

// The pointer refers into limbSprites and holds only until that vector changes; null means that no
// entry has the name.
const LimbSprite* SpriteSet::Find(std::string_view specName) const {
    for (const LimbSprite& s : limbSprites)
        if (s.name == specName) return &s;
    return nullptr;
}
