#pragma once
// What helmets and shields share: the wearer's extra hit-table entry, the break effect's colour,
// and the pieces they burst into. The pieces live under an arena object ("frags") so a thrown
// piece stays where it lands instead of following the fighter; at the next round's set-up they
// freeze where they lie and fly back onto the wearer during the walk to spawn.
#include <functional>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Ease.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenHandle.h"
#include "game/combat/HitController.h"
#include "game/fighter/AttachementBase.h"
#include "game/fighter/HumanidTypes.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine
class HumanidController;
class StrikeArea;

class FragmentedAttachment : public AttachementBase {
public:
    EntityHitResponse entityHitResponses;
    float destroyedForceMulti = 0;
    float maxAngularVelocity = 0;
    float rotationTorque = 0;
    engine::AnimationCurve rotationTorqueCurve;
    float forceVariant = 0;
    engine::AnimationCurve forceVarientCurve;
    float forceVectorRotation = 0;  // degrees
    engine::AnimationCurve forceVectorRotationCurve;
    engine::AssetRef<engine::Template> armorBreakEffectPrefab;
    engine::Color armorHitEffectColor = engine::Color::White();
    float effectColorLerpAmount = 0;
    engine::Ease spawnMoveEase = engine::Ease::Linear;
    float spawnMoveTimeMulti = 1;
    float baseScale = 1;

    engine::Handle<engine::Object> sprite;
    engine::Handle<engine::Object> fragmentsParent;
    std::vector<engine::Handle<engine::Object>> fragments;
    std::vector<engine::Vec3> fragmentPositions;
    std::vector<engine::Vec3> fragmentRotations;
    bool wasDestroyedThisFrame = false;
    engine::Handle<StrikeArea> strikeAreaDestroyedBy;
    float movePercent = 0;
    engine::TweenHandle movePercentTween;

    static void Fields(engine::FieldList<FragmentedAttachment>& f);

    /// A piece's home pose now: where it sits on the whole helmet or shield.
    engine::Vec3 GetFragmentTweenPosition(size_t index) const;
    engine::Vec3 GetFragmentTweenRotation(size_t index) const;
    /// The piece's place along the list, 0 for the first and 1 for the last (0 for a lone piece).
    float FragmentShare(size_t index) const;

protected:
    /// The wearer's body for `limb`, or null when the rig has none.
    static engine::Rigidbody* LimbBody(const HumanidController& wearer, HumanidTypes::Rbs limb);
    /// Adds the entry to the wearer's hit table; its listeners without a target call this object.
    void AppendHitResponses();
    /// Collects the pieces of child "Fragments", hides them and moves them under the arena.
    void InitFragments();
    /// The pieces' side: their frames turn round and move across when facing left.
    void SetupFragmentsFacing(HumanidTypes::FacingSide facingSide);
    void SetFragmentEnabled(engine::Object& fragment, bool enabled);
    void DisableFragments();
    /// Pieces [first, first + count) leave from home, pushed along the attacker's strike.
    void ThrowFragments(size_t first, size_t count, StrikeArea& strikeArea);
    /// Thrown pieces stop where they lie and no longer collide, ready to fly home.
    void FreezeFragments();
    /// The first `count` pieces fly home over `seconds` of game time, then `onHome` runs.
    void StartReturnFlight(float seconds, std::function<void()> onHome);
    /// One frame of the flight: each of the first `count` pieces closes on its home pose (home
    /// poses are kept in world terms, so they already carry the wearer's side).
    void StepReturnFlight(size_t count);
    /// The attacker's colour blended towards the helmet's or shield's own.
    engine::Color EffectColor(const StrikeArea& strikeArea) const;
    /// The flight may not outlast the walk to spawn, so a round never starts with a piece away.
    float ReturnFlightSeconds(float moveToSpawnTime) const;

private:
    float ShareCurve(const engine::AnimationCurve& curve, size_t index) const;
};
