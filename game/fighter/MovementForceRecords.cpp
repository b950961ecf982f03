/*
 * Lists which authored fields make up each scripted-force record and rejects values the forces
 * cannot work with. Reading fills a record through its Fields list and then calls CheckAuthored,
 * which reports a bad value through the read context under the name of its field.
 * CollisionDisablingData has its own Read because its layer needs a separate conversion. The
 * checks here cover only lower bounds and None entries.
 */
#include "game/fighter/MovementForceRecords.h"

#include <algorithm>

#include "engine/scene/Layers.h"

namespace {
void Fail(engine::ReadContext& ctx, const char* field, const std::string& problem) {
    engine::PathStep step(ctx, field);
    ctx.Fail(problem);
}

void RequireAtLeastZero(engine::ReadContext& ctx, const char* field, float value) {
    // Written as a negated comparison so that NaN, which compares false with everything, fails
    // too; 0 passes.
    if (!(value >= 0)) Fail(ctx, field, "expected 0 or more");
}

void RequireAboveZero(engine::ReadContext& ctx, const char* field, float value) {
    // NaN fails here as well, and so does 0.
    if (!(value > 0)) Fail(ctx, field, "expected a value above 0 (the push divides by it)");
}

// None stands for no limb; a relative list names front or back limbs only.
void RequireRelativeLimbs(engine::ReadContext& ctx, const char* field,
                          const std::vector<HumanidTypes::RelativeLimb>& limbs) {
    // An empty list passes, and several None entries give one report.
    if (std::find(limbs.begin(), limbs.end(), HumanidTypes::RelativeLimb::None) != limbs.end())
        Fail(ctx, field, "None is not a limb");
}
}  // namespace

void ImpulseForceData::Fields(engine::FieldList<ImpulseForceData>& f) {
    using D = ImpulseForceData;
    // The strings are the keys in the authored data, so renaming one breaks tables that use it. A
    // field left out of this chain is neither read nor written.
    f("name", &D::name)("disable", &D::disable)("impulseForceVector", &D::impulseForceVector)(
        "impulseForce", &D::impulseForce)("divideForceEvenly", &D::divideForceEvenly)(
        "usesRelativeLimbs", &D::usesRelativeLimbs)("relativeLimbsAffected", &D::relativeLimbsAffected)(
        "rbsAffected", &D::rbsAffected);
}

void ImpulseForceData::CheckAuthored(engine::ReadContext& ctx) const {
    RequireRelativeLimbs(ctx, "relativeLimbsAffected", relativeLimbsAffected);
}

void ActiveForceData::Fields(engine::FieldList<ActiveForceData>& f) {
    using D = ActiveForceData;
    f("name", &D::name)("disable", &D::disable)("forceVector", &D::forceVector)("force", &D::force)(
        "forceTime", &D::forceTime)("divideForceEvenly", &D::divideForceEvenly)(
        "usesRelativeLimbs", &D::usesRelativeLimbs)("relativeLimbsAffected", &D::relativeLimbsAffected)(
        "rbsAffected", &D::rbsAffected);
}

void ActiveForceData::CheckAuthored(engine::ReadContext& ctx) const {
    RequireAtLeastZero(ctx, "forceTime", forceTime);
    RequireRelativeLimbs(ctx, "relativeLimbsAffected", relativeLimbsAffected);
}

void StateForceData::Fields(engine::FieldList<StateForceData>& f) {
    using D = StateForceData;
    f("name", &D::name)("disable", &D::disable)("forceVector", &D::forceVector)("force", &D::force)(
        "forceAnimState", &D::forceAnimState)("divideForceEvenly", &D::divideForceEvenly)("rbsAffected", &D::rbsAffected);
}

void DuckForceData::Fields(engine::FieldList<DuckForceData>& f) {
    using D = DuckForceData;
    f("name", &D::name)("disable", &D::disable)("forceVector", &D::forceVector)("force", &D::force)(
        "distanceToGround", &D::distanceToGround)("forceAnimState", &D::forceAnimState)(
        "divideForceEvenly", &D::divideForceEvenly)("rbsAffected", &D::rbsAffected);
}

void DuckForceData::CheckAuthored(engine::ReadContext& ctx) const {
    RequireAtLeastZero(ctx, "distanceToGround", distanceToGround);
}

void HoverForceData::Fields(engine::FieldList<HoverForceData>& f) {
    using D = HoverForceData;
    f("name", &D::name)("disable", &D::disable)("distanceToGround", &D::distanceToGround)("time", &D::time)(
        "forceAmount", &D::forceAmount)("hoverCurve", &D::hoverCurve)("timeFadeCurve", &D::timeFadeCurve);
}

void HoverForceData::CheckAuthored(engine::ReadContext& ctx) const {
    RequireAboveZero(ctx, "distanceToGround", distanceToGround);
    RequireAboveZero(ctx, "time", time);
}

// Starts the countdown full: hoverTimeCount and time both take totalTime, so a 2 second hover
// begins with 2 of 2 seconds left. The curves are taken by value and moved in, so the force holds
// its own.
HoverForce::HoverForce(float distanceToGround, float totalTime, float amount, engine::AnimationCurve hover,
                       engine::AnimationCurve timeFade)
    : hoverHeight(distanceToGround),
      hoverTimeCount(totalTime),
      forceAmount(amount),
      hoverCurve(std::move(hover)),
      timeFadeCurve(std::move(timeFade)),
      time(totalTime) {}

void CustomGravityData::Fields(engine::FieldList<CustomGravityData>& f) {
    using D = CustomGravityData;
    f("name", &D::name)("disable", &D::disable)("time", &D::time)("customGravityCurve", &D::customGravityCurve);
}

void CustomGravityData::CheckAuthored(engine::ReadContext& ctx) const { RequireAtLeastZero(ctx, "time", time); }

void CollisionDisablingData::Fields(engine::FieldList<CollisionDisablingData>& f) {
    using D = CollisionDisablingData;
    f("name", &D::name)("disable", &D::disable)("usesRelativeLimbs", &D::usesRelativeLimbs)(
        "rbsAffected", &D::rbsAffected)("relativeRbsAffected", &D::relativeRbsAffected)(
        "disableLimbChildAswell", &D::disableLimbChildAswell)("time", &D::time)("switchToLayer", &D::switchToLayer);
}

void CollisionDisablingData::CheckAuthored(engine::ReadContext& ctx) const {
    RequireAtLeastZero(ctx, "time", time);
    RequireRelativeLimbs(ctx, "relativeRbsAffected", relativeRbsAffected);
}

void CollisionDisablingData::Read(const engine::Json& j, engine::ReadContext& ctx) {
    // switchToLayer is named here to keep the plain field reader off it: it may be authored as a
    // layer name, which an int field could not take.
    engine::ReadFields(engine::FieldsOf<CollisionDisablingData>(), j, *this, ctx, {"switchToLayer"});
    // Without the key the member keeps its present value, 0 in a fresh record.
    if (j.contains("switchToLayer")) {
        engine::PathStep step(ctx, "switchToLayer");
        switchToLayer = engine::Layers::Read(j["switchToLayer"], ctx);
    }
    // This type does not derive from CheckedRecord, so it has to call the check itself, once the
    // fields are in.
    CheckAuthored(ctx);
}

engine::Json CollisionDisablingData::Write() const {
    return engine::WriteFields(engine::FieldsOf<CollisionDisablingData>(), *this);
}
