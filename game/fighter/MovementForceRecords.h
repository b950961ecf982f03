#pragma once
// The scripted-force records a fighter's clips start (through animation events), the spring
// board's hover and gravity records, and the temporary layer switch of limbs. Directions are
// authored for a fighter facing right; the fighter mirrors x for facing left. Every record is
// authored data: reading one checks the values the forces divide by or count on, so a bad
// table fails at load naming its file and field.
#include <string>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "game/fighter/HumanidTypes.h"

/// Reads a record's declared fields, then runs its CheckAuthored; writes the declared fields.
template <class T>
struct CheckedRecord {
    void Read(const engine::Json& j, engine::ReadContext& ctx) {
        T& self = static_cast<T&>(*this);
        engine::ReadFields(engine::FieldsOf<T>(), j, self, ctx);
        self.CheckAuthored(ctx);
    }
    engine::Json Write() const { return engine::WriteFields(engine::FieldsOf<T>(), static_cast<const T&>(*this)); }
};

/// A one-shot push of the listed limbs.
struct ImpulseForceData : CheckedRecord<ImpulseForceData> {
    std::string name;
    bool disable = false;
    engine::Vec2 impulseForceVector{0, 0};
    float impulseForce = 0;
    bool divideForceEvenly = false;
    bool usesRelativeLimbs = false;
    std::vector<HumanidTypes::RelativeLimb> relativeLimbsAffected;
    std::vector<HumanidTypes::Rbs> rbsAffected;

    static void Fields(engine::FieldList<ImpulseForceData>& f);
    void CheckAuthored(engine::ReadContext& ctx) const;
};

/// A continuous push for forceTime seconds of game time.
struct ActiveForceData : CheckedRecord<ActiveForceData> {
    std::string name;
    bool disable = false;
    engine::Vec2 forceVector{0, 0};
    float force = 0;
    float forceTime = 0;
    bool divideForceEvenly = false;
    bool usesRelativeLimbs = false;
    std::vector<HumanidTypes::RelativeLimb> relativeLimbsAffected;
    std::vector<HumanidTypes::Rbs> rbsAffected;

    static void Fields(engine::FieldList<ActiveForceData>& f);
    void CheckAuthored(engine::ReadContext& ctx) const;
};

/// A continuous push while the fighter's button state stays forceAnimState.
struct StateForceData : CheckedRecord<StateForceData> {
    std::string name;
    bool disable = false;
    engine::Vec2 forceVector{0, 0};
    float force = 0;
    HumanidTypes::AnimStatesBase forceAnimState = HumanidTypes::AnimStatesBase::Idle;
    bool divideForceEvenly = false;
    std::vector<HumanidTypes::Rbs> rbsAffected;

    static void Fields(engine::FieldList<StateForceData>& f);
    void CheckAuthored(engine::ReadContext&) const {}
};

/// A state force that pushes only while no ground lies within distanceToGround below the root.
struct DuckForceData : CheckedRecord<DuckForceData> {
    std::string name;
    bool disable = false;
    engine::Vec2 forceVector{0, 0};
    float force = 0;
    float distanceToGround = 0;
    HumanidTypes::AnimStatesBase forceAnimState = HumanidTypes::AnimStatesBase::Idle;
    bool divideForceEvenly = false;
    std::vector<HumanidTypes::Rbs> rbsAffected;

    static void Fields(engine::FieldList<DuckForceData>& f);
    void CheckAuthored(engine::ReadContext& ctx) const;
};

/// An upward push holding the root near distanceToGround for time seconds.
struct HoverForceData : CheckedRecord<HoverForceData> {
    std::string name;
    bool disable = false;
    float distanceToGround = 0;
    float time = 0;
    float forceAmount = 0;
    engine::AnimationCurve hoverCurve;
    engine::AnimationCurve timeFadeCurve;

    static void Fields(engine::FieldList<HoverForceData>& f);
    /// Height and time are divisors of the push: both must be above 0.
    void CheckAuthored(engine::ReadContext& ctx) const;
};

/// A hover force running on a fighter.
struct HoverForce {
    float hoverHeight = 0;
    float hoverTimeCount = 0;  // seconds of game time left
    float forceAmount = 0;
    engine::AnimationCurve hoverCurve;
    engine::AnimationCurve timeFadeCurve;
    float time = 0;  // total seconds

    HoverForce(float distanceToGround, float time, float forceAmount, engine::AnimationCurve hoverCurve,
               engine::AnimationCurve timeFadeCurve);
};

/// Replaces the engine's gravity on every limb by a curve over 0..1, run over time seconds.
struct CustomGravityData : CheckedRecord<CustomGravityData> {
    std::string name;
    bool disable = false;
    float time = 0;
    engine::AnimationCurve customGravityCurve;

    static void Fields(engine::FieldList<CustomGravityData>& f);
    void CheckAuthored(engine::ReadContext& ctx) const;
};

/// Moves limbs to another physics layer for time seconds of game time, so they pass through.
struct CollisionDisablingData {
    std::string name;
    bool disable = false;
    bool usesRelativeLimbs = false;
    std::vector<HumanidTypes::Rbs> rbsAffected;
    std::vector<HumanidTypes::RelativeLimb> relativeRbsAffected;
    bool disableLimbChildAswell = false;
    float time = 0;
    int switchToLayer = 0;  // authored as a layer name or number

    static void Fields(engine::FieldList<CollisionDisablingData>& f);
    void CheckAuthored(engine::ReadContext& ctx) const;
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
};
