#pragma once
// The fighter: a rag-doll of rigid limbs (direct children named after Rbs) joined by
// configurable joints, driven towards an animated skeleton by its Muscle. This file holds its
// data, set-up, round life cycle, joint springs, limp limbs, knock-out and out-of-bounds freeze.
//
// Life cycle: the rig generator builds the limbs; the level builder calls InitController once;
// each round ResetForSetupRound then MoveToSpawn (root kinematic, weak springs, fighters pass
// through each other), then Activate / Deactivate. KnockedOut() only requests the knock-out;
// it takes effect late in the same frame (full rag-doll, deactivated). Every tween and delayed
// call the fighter starts is bound to its object and killed when it is destroyed.
//
// Mirroring for the level builder: a fighter whose template faces the wrong way for its team
// is turned by toggling startFacing (before its first frame) and calling SetupFacing on every
// IBoneAttachment in its tree; facingRight follows startFacing when the object starts, and the
// knock-out limits and pose-drive signs follow facingRight.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/StrikeDataSet.h"
#include "game/control/ControllerBase.h"
#include "game/control/PhysInput.h"
#include "game/fighter/HumanidTypes.h"
#include "game/fighter/Eyes.h"
#include "game/fighter/LimbData.h"
#include "game/fighter/MovementForcesData.h"

namespace engine {
class Collider;
class Object;
class Transform;
class ConfigurableJoint;
}  // namespace engine
class Muscle;
class HitController;
class StrikeArea;
class GameManagerDebug;
class SkrimInputButton;

class HumanidController : public ControllerBase, public HumanidTypes {
public:
    // --- Data (authored where Fields lists it) ---------------------------------------------
    engine::Handle<engine::Object> enemy;
    AnimStatesBase currentAnimBase = AnimStatesBase::Idle;
    engine::Handle<engine::Object> rightLegLimb, leftLegLimb;
    engine::Handle<Muscle> muscle;
    bool facingRight = true;
    engine::Vec2 moveOffenseForceVector{1, 0};
    engine::ForceMode moveOffenseForceMode = engine::ForceMode::Force;
    int moveOffenseForce = 0;
    engine::Vec2 moveDefenseForceVector{-1, 0};
    engine::ForceMode moveDefenseForceMode = engine::ForceMode::Force;
    int moveDefenseForce = 0;
    float maxMoveOffenseVelocity = 0, maxMoveDefenseVelocity = 0;
    bool movementForcesEnabled = true;
    std::vector<int> activeForces;
    std::vector<std::string> localActiveForces;
    std::vector<int> stateForces, duckForces;
    engine::LayerMask groundLayer;
    float standingDistance = 0;
    float groundedDistance = 0;
    bool isGrounded = false;
    float groundedDrag = 0;
    float airDrag = 0;
    engine::Handle<engine::Object> torsoLimb;
    float armDistAlongTorso = 0;
    engine::Handle<engine::Object> rightForearmLimb;
    float rightForearmLength = 0;
    float doubleDownBuffer = 0;  // seconds of real time, from CombatManager at each activation
    engine::Handle<PhysInput> input;
    bool previousOffense = false, previousDefense = false, previousOffenseDouble = false,
         previousDefenseDouble = false;
    float offenseDoubleDownTime = 0, defenseDoubleDownTime = 0;
    float bothDownBuffer = 0;
    float bothDownTime = 0;
    bool previousBothDown = false, defensePressedLast = false;
    int strikeIndex = 0;
    engine::LayerMask strikeLayerMask;
    bool wasKnockedOutThisFrame = false;
    std::vector<bool> limpLimbs;
    std::array<engine::TweenHandle, kLimbCount> limpLimbTweens{};
    bool hasALimpLimb = false;
    std::vector<engine::Handle<engine::Rigidbody>> rbs;
    std::vector<LimbData> limbDatas;
    float gravityAssistForce = 0, customGravityGravityAssistForce = 0, maxGravityForceGroundDistance = 1;
    engine::AnimationCurve gravityAssistCurve;
    bool doGravityAssist = true;
    bool useCustomGravity = false;
    float customGravityCurveEvaluator = 1;  // 1 or more: no custom gravity
    engine::AnimationCurve customGravityCurve;
    engine::TweenHandle customGravityTween, moveToSpawnTween, startStrikeTween, stopStrikeTween,
        doubleDownBufferCancelableTween1, doubleDownBufferCancelableTween2;
    bool canSetLead = true;
    float velocityClamp = 0;
    engine::Handle<Eyes> eyes;
    Eyes::EyeType eyeType = Eyes::EyeType::normal;
    engine::AssetRef<engine::Template> dashEffectPrefab;
    int headDamage = 0, headDamageResourceBase = 0;
    engine::Handle<HitController> hitController;
    bool keyPreviousOffense = false, keyPreviousDefense = false;
    bool isAi = false;
    engine::Handle<GameManagerDebug> gmd;
    float outlineBlackBlendAmount = 0;
    float preventPassForce = 0, maxPassForceDistance = 1, preventPassBuffer = 0;
    engine::AnimationCurve preventPassCurve;
    bool preventPass = false;
    std::vector<CombatTypes::Strikes> strikes{CombatTypes::Strikes::DefaultOffenseUp,
                                              CombatTypes::Strikes::DefaultDefenseDoubleDownChargeRelease,
                                              CombatTypes::Strikes::DefaultOffenseDoubleDownHold};
    float teamSeperationForce = 0, teamSeperationMaxDistance = 1;
    engine::AnimationCurve teamSeperationCurve;
    bool hasEnemies = false;
    bool hasForwardImpass = false;
    bool isActive = false;
    engine::AssetRef<StrikeDataSet> strikeDataSet;
    IntStrikeDataDictionary overrideStrikeData;
    engine::Handle<StrikeArea> lastActivatedStrikeArea;
    int iceTouch = 0;
    float iceDrag = 0;
    bool iceLevel = false;
    float iceForceMulti = 1;
    bool isImpaled = false;
    engine::TweenHandle collisionDisablingTween;
    std::vector<engine::Handle<engine::Object>> objectsToRenableCollisionWhensafe;
    float knockedGravityAssistMultiplier = 1;
    float knockedAirDrag = 0;
    bool limitSpringsSet = false;
    /// The hips' upright pose, kept by a frozen rotation while standing. A knock-out lets the
    /// hips turn so the body can lie out along the floor; the next walk to spawn stands them
    /// up again.
    engine::Quat rootStandingRotation{1, 0, 0, 0};
    bool rootTurnsWhileKnockedOut = false;

    // --- Movement forces (HumanidForces.cpp) ------------------------------------------------
    /// Keyed scripted forces the clips start by name; weapons merge theirs in.
    MovementForcesDataRef movementForcesData;
    std::vector<HoverForce> hoverForces;
    /// CombatManager's shared lists (empty without one); clip events address them by index.
    std::span<const ImpulseForceData> ImpulseForceDatas() const;
    std::span<const ActiveForceData> ActiveForceDatas() const;
    std::span<const StateForceData> StateForceDatas() const;
    std::span<const DuckForceData> DuckForceDatas() const;

    // Clip events (a bad index or a missing key does nothing) and the spring board. Every
    // push does nothing while knocked out; continuous ones act over this frame's game time.
    void DoImpulseForce(int i);
    void DoLocalImpulseForce(const std::string& impulseForcekey);
    void StartActiveForce(int i);
    void StartLocalActiveForce(const std::string& activeForceKey);
    /// Runs while the button state stays the record's.
    void StartStateForce(int i);
    /// Runs while the button state stays the record's, pushing only high above the ground.
    void StartDuckForce(int i);
    void StartLocalHoverForce(const std::string& hoverForceKey);
    void StartLocalHoverForce(const HoverForceData& hoverForceData);
    /// The record's curve replaces the engine's gravity on every limb until its time runs out
    /// on real time (or the fighter is deactivated).
    void StartCustomGravityForce(const CustomGravityData& customGravityData);
    /// Caps the root's speed at velocityClamp.
    void clampRootVelocity();
    /// Pushes apart team-mates closer than teamSeperationMaxDistance (team 2 only in a
    /// two-player game).
    void TeamSeperation();

    // The per-frame steps, in the order Update runs them.
    /// Gives limbs waiting in objectsToRenableCollisionWhensafe their layer back once clear.
    void RestoreLayersWhenSafe();
    /// Pushes back from the closest enemy (or team one's forward barrier), then TeamSeperation.
    void KeepFromPassing();
    /// Ground ray, root drag, and the gravity assist while in the air.
    void CheckGroundAndDrag();
    /// Duck, state, active, keyed active forces, then the highest hover force.
    void ApplyScriptedForces();
    /// Walks while movementState says so, up to the walking speed limits.
    void ApplyWalkingForces();
    /// Custom gravity, once per physics step.
    void FixedUpdate() override;

    // Collision disabling (HumanidLayers.cpp): limbs moved to another layer for a time, and
    // given the fighter's layer back only where they overlap no strike layer or ground.
    void StartCollisionDisabling(const std::string& collisionDisablingKey);
    void EndCollisionDisabling(const std::string& collisionDisablingKey);
    void RestoreLayerSafely(engine::Object& limb);
    void TryToRestoreLayer(engine::Object& limb);
    /// True without a box collider; otherwise the box overlaps nothing on strikeLayerMask or
    /// groundLayer.
    bool IsSwitchLayerSafe(const engine::Object& limb) const;
    void DoLayerSwitch(engine::Object& limb, int switchToLayer);
    void RemoveLimbFromRenableList(const engine::Object& limb);

    static void Fields(engine::FieldList<HumanidController>& f);
    static void Methods(engine::MethodList<HumanidController>& m);
    /// Rejects zero divisors (distances the forces divide by) and a strike slot table of more
    /// than ten entries.
    void CheckAuthored(engine::ReadContext& ctx) const;

    // --- Properties ------------------------------------------------------------------------
    /// The first object tagged "Player2" for a "Player1" fighter, else the first "Player1";
    /// cached. Null when there is none.
    engine::Transform* Enemy();
    /// The head of the closest enemy controller.
    engine::Transform* EnemyKnockoutTranform();
    int IceTouch() const { return iceTouch; }
    void SetIceTouch(int value) { iceTouch = value; }

    // --- ControllerBase --------------------------------------------------------------------
    void InitController() override;
    void ResetForSetupRound() override;
    void MoveToSpawn(float moveToSpawnTime) override;
    void MoveControllerSetup(bool isEndOfMove) override;
    /// Does nothing when the object lacks the input source it asks for.
    void Activate(bool isAi) override;
    void Deactivate(bool isAi) override;
    void SetBehaviourTree();

    // --- Queries ---------------------------------------------------------------------------
    engine::Transform* GetLimbTransformFromRbsEnum(Rbs rbsEnum) const;
    bool HasUnknockedEnemies() const;
    ControllerBase* ClosestEnemyController() const;
    engine::Transform* ClosestEnemyRootTransform() const;
    engine::Transform* GetForwardImpassTransform() const;
    /// The shoulder: torso position plus its right axis times armDistAlongTorso.
    engine::Vec3 GetArmRootPosition() const;
    engine::Vec3 GetRightHandPosition() const;
    /// Index 10 and up: specialStrikeDatas[index - 10]; below: the override table, then the
    /// fighter's set, then the combat tuning's list. Null when the index is outside them.
    const StrikeData* GetStrikeData(int index) const;
    const StrikeData* GetActiveStrikeData() const { return GetStrikeData(strikeIndex); }
    /// The animator state change (writes "PreviousAnimBase" then "CurrentAnimBase").
    void SetAnimationBase(AnimStatesBase newAnim);
    /// When canSetLead: which leg leads, from the two legs' angles.
    void SetLead(bool facingRight, LeadGroups leadGroup);

    // --- Joint drives (index is an Rbs value; a bad index does nothing) -----------------------
    void SetAngularXDriveBoth(int index, float positionSpring, float positionDamper);
    void SetAngularXDriveSpring(int index, float positionSpring);
    void SetAngularXDriveDamper(int index, float positionDamper);
    void SetSpringUseSpring(int index, bool useSpring);
    void SetAllSpringsUseSpring(bool useSpring);
    void SetAllSpringsValues(float springValue, float damperValue);
    void SetAllSpringsInitalValues();
    /// -1 gives the four arm limbs their initial dampers back.
    void SetBothArmSpringDamper(float damperValue);
    void SetTorsoSpringValues(float springValue);

    // --- Limp limbs --------------------------------------------------------------------------
    void StartLimpLimb(int limb);
    void RestoreLimpLimb(int limb);
    void ClearLimpLimbsAndTweens();
    void SetAnimLimpLimbs(bool value);
    void TestLimpLimbs();

    // --- Knock-out ----------------------------------------------------------------------------
    void SetLimbLimits(Rbs limb, float lowerLimit, float higherLimit, bool setValues);
    void RemoveLimbLimits(Rbs limb);
    void KnockedOut();
    void CheckOutOfBounds();
    void RemoveFromLevel();

    // --- Buttons, strike windows and clip events ----------------------------------------------
    // (HumanidButtons.cpp, HumanidStrikes.cpp, HumanidClipEvents.cpp)
    engine::Handle<SkrimInputButton> offenseButton, defenseButton;  // development mirroring

    /// This frame's two levels to one button state: double taps on real time, both buttons on
    /// game time; the state goes to SetAnimationBase.
    void ApplyButtonRules();
    /// Development only: presses of a human fighter's buttons also press its on-screen buttons.
    void MirrorKeysToScreenButtons();
    /// The limb a front/back name stands for now, by the leading leg. Front and back name no
    /// arm (the arms have no lead), so an arm name, like None, gives no limb.
    std::optional<Rbs> GetRelativeLimb(RelativeLimb relativeLimb) const;
    /// "Right" or "Left" for the leg group; "" for the arm group.
    std::string GetLeftOrRightFromFrontOrBack(LeadGroups leadGroup, bool front) const;
    /// The striking limb of the current strike; none without strike data or for an arm name.
    std::optional<Rbs> GetActiveStrikeDataLimb() const;
    /// The area of the striking limb (itself and below) that answers the strike's id, highest
    /// priority first, the first found among equals; null when none answers.
    StrikeArea* GetHighestPriorityStrikeAreaInActiveLimb() const;
    /// Slot 0 to 9 (through `strikes`) opens a strike window on scaled time; 10 and up names a
    /// special strike the weapons fire. A slot or special index that names no strike does nothing.
    void StartStrike(int newStrikeIndex);
    /// Closes the window when the animation is cancelable or `overrideIsCancelable` is 1.
    void StopStrike(int overrideIsCancelable);
    void SetAnimIsCancelable(int value);
    /// Cancelable for doubleDownBuffer seconds of real time, then Attacking.
    void DoAnimIsCancelableDoubleDownBuffer();
    void SetAnimHoldingThrowingKnife(bool value);

    // Clip events (arguments as authored on the event; out-of-range enum values do nothing).
    void ResetOffenseDoubleDown();
    void SetActionState(int value);
    void SetMovementState(int value);
    void SetMovementForcesEnabled(int value);
    void SetPreventPass(int value);
    void SetCanSetLead(int value);
    /// 1: the dash effect for a forward dash; anything else: backward.
    void DoDashEffect(int forward);
    void PlayAnimationSound(const std::string& soundGroup);
    void DoBlink();
    void DoSquint();
    void ThrowKnife(int stage);
    void ShootGun();
    void AimGun(int value);
    void TestAnimEventFunction(engine::Object* object);

    // --- Hit responses and damage look (HumanidHitResponses.cpp) ---------------------------
    // Bound by name in the template's hit table; each gets the attacker's active area, the
    // struck collider of this fighter and this fighter's hit controller.
    static void RegisterHitResponses();
    void OnHeadHitResponse(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController);
    /// Both arms and forearms and the left hand go limp, unless a solid shield answers.
    void OnArmStrongHitResponse(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController);
    void OnArmWeakNormalHitResponse(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController);
    /// A left-forearm strike meeting this fighter's active left-forearm area breaks the guard;
    /// anything else is the plain block.
    void OnForearmNormal(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController);
    /// From a fresh fighter: at most head level 3 with both eyes at level 1.
    void IncreaseGraphicalDamage();
    void IncreaseHeadDamage();
    /// The head's swapper shows sheet "Head" + n (0 undamaged, else headDamage + the base).
    void SetHeadDamage();
    void ResetHeadDamage();

    // --- Engine hooks ----------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void ButtonMethods(engine::MethodList<HumanidController>& m);
    bool AnimIsCancelable() const;
    void OpenStrikeWindow(const StrikeData& strike);
    bool ValidLimb(int index) const { return index >= 0 && index < static_cast<int>(limbDatas.size()); }
    engine::ConfigurableJoint* LimbJoint(Rbs limb) const;
    /// The drive as it stands, or as parked while the limb is limp (index checked by the caller).
    engine::JointDrive CurrentDrive(int index) const;
    engine::Rigidbody* Body(Rbs limb) const;
    void EndOfFrameKnockout();
    /// Gives the hips their upright pose and frozen rotation back after a knock-out let them turn.
    void StandRootUp(engine::Rigidbody& rootBody);
    void IgnoreFighterLayerPairs(bool ignore);
    void SetAnimatorBool(const char* name, bool value);
    engine::TweenHandle After(float seconds, std::function<void()> call);

    // Movement forces (HumanidForces.cpp, HumanidLayers.cpp).
    static void ForceMethods(engine::MethodList<HumanidController>& m);
    bool OnIce() const { return iceLevel && iceTouch > 0; }
    /// The limb's index, or -1 when the rig cannot say which limb is meant.
    int LimbIndex(Rbs limb) const { return static_cast<int>(limb); }
    int LimbIndex(RelativeLimb limb) const;
    /// At the round reset: every limb waiting for its layer gets it back and the list empties.
    void RestoreWaitingLayers();
    template <class Limb>
    void PushLimbs(const std::vector<Limb>& limbs, engine::Vec2 direction, float magnitude, bool divideEvenly,
                   bool iceApplies, engine::ForceMode mode);
    /// A ray straight down from the root against groundLayer.
    bool GroundBelow(float maxDistance, float& distance) const;
    void PushRoot(engine::Vec2 force) const;
    void PreventPass();
    void ApplyActiveForces();
    void ApplyHoverForce();
    template <class Record, class Push>
    void KeepWhileInState(std::vector<int>& running, std::span<const Record> records, Push push);
    template <class Action>
    void ForEachDisabledLimb(const CollisionDisablingData& record, Action action);
};
