#pragma once
// The volume a limb, weapon or knife hits with. While on (a strike's window), it tests every
// frame which colliders it overlaps and hands each new one, once per activation, to the struck
// entity's HitController, which picks the response; it also aims the striking limb at the
// opponent's head, plays its particle effect and lays a trail.
//
// Re-entrant: a response may run another area's check inside this one (a knock-out tests the
// victim's own active head area against the attacker at once), and that area may be this one.
// The recursion ends because a collider's object is recorded before its response runs, and a
// check handed its own candidates reads them from the caller's list, never from the buffer the
// outer check is walking.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/combat/StrikeAreaTypes.h"
#include "game/combat/StrikeData.h"
#include "game/fighter/HumanidTypes.h"

namespace engine {
class Collider;
class Object;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
}  // namespace engine
class HitController;
class HumanidController;

class StrikeArea : public engine::Component, public StrikeAreaTypes {
public:
    static constexpr size_t kOverlapBufferSize = 10;
    using ColliderList = std::span<const engine::Handle<engine::Collider>>;

    StrikeAreaShape shape = StrikeAreaShape::circle;
    StrikeAreaId id = StrikeAreaId::A;
    int priority = 0;  // chooses among a limb's areas whose id matches the strike
    float radius = 0;  // also sizes the effect and the trail
    engine::Vec3 rectHalfExtents{0, 0, 0};
    bool isActive = false;
    /// The colliders of the check in progress: the own buffer, or the list handed to the check.
    ColliderList overlapResults;
    std::vector<engine::Handle<engine::Object>> alreadyHitObjects;  // this activation
    std::vector<engine::Handle<HitController>> ignoreHitContoller;  // this activation
    engine::Handle<HumanidController> controller;
    engine::Handle<engine::Rigidbody> parentRigidBody;
    HumanidTypes::Rbs aimAssistedLimb = HumanidTypes::Rbs::Root;
    float followThroughForceMulti = 0;
    engine::AssetRef<engine::Template> psPrefab;
    engine::Handle<engine::ParticleSystem> ps;
    engine::AssetRef<engine::Template> trPrefab;
    engine::Handle<engine::TrailRenderer> tr;
    engine::AssetRef<engine::Template> blockEffectPrefab;
    bool doneBlockEffect = false;  // carried in authored data; nothing reads it
    std::vector<engine::Handle<engine::Object>> blockEffectDone;  // hit controllers' objects, this activation
    engine::AssetRef<engine::Template> critHitEffectPrefab;
    bool isArmored = false;
    engine::Color armorColor = engine::Color::Clear();
    bool useBloodColor = false;
    float additionalForceMulti = 0;  // added to every push multiplier this area causes
    bool isChildOfController = true;
    std::optional<StrikeData> localStrikeData;
    bool useLocalStrikeData = false;
    /// A collider whose object name ends with an entry is passed over.
    std::vector<std::string> limbsToIgnore;

    static void Fields(engine::FieldList<StrikeArea>& f);

    void SetActive(bool isActive);
    void StartStrike();
    void StopStrike();
    /// The captured strike of a free area, else the striking fighter's active strike (or null).
    const StrikeData* GetActiveStrikeData() const;
    /// One check; without `passedInResults` the area queries the world.
    void CheckForStrikeHits(std::optional<ColliderList> passedInResults = std::nullopt);
    /// True when a hit response ran.
    bool ProcessOverlapedCollider(engine::Collider& collider);
    void AddToHit(const engine::Collider& collider);
    void AddToHitAndApplyForce(engine::Rigidbody& rb, float forceMulti);
    /// Places the area `distanceFromMiddle` / 2 along the limb and makes it the limb's child.
    void Setup(engine::Object& limb, float distanceFromMiddle);
    /// An AB area answers A and B strikes; any other area only its own id.
    static bool CompareStrikeIds(StrikeAreaId strikeDataId, StrikeAreaId strikeAreaId);

    /// The striking fighter's colour (white for a free area without one).
    engine::Color ControllerColor() const;
    /// The striking fighter faces left.
    bool FacesLeft() const;
    /// `vector` normalised (zero stays zero), x negated when the striking fighter faces left.
    engine::Vec2 FacingDirection(engine::Vec2 vector) const;
    bool AlreadyHit(const engine::Object& o) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The start-up lookups, once: StartStrike can come before the first frame.
    void Resolve();
    int Query();
    void SetAimAssist(engine::Object* from, engine::Object* target);
    void CreateTrail();

    bool resolved_ = false;
    std::array<engine::Handle<engine::Collider>, kOverlapBufferSize> ownResults_{};
    std::array<engine::Collider*, kOverlapBufferSize> queryScratch_{};
};
