/*
 * Runs a rag-doll fighter's set-up, its rounds of walk, fight and knock-out, and the joint springs
 * that hold its limbs up. InitController fills rbs and limbDatas with one slot per Rbs value, and
 * the drive, limp and knock-out methods index them by that value. A spring change goes to the
 * joint or, while the limb is limp, to parked values in LimbData that come back into force when
 * the limb recovers. MoveControllerSetup runs at both ends of the walk to spawn and undoes what a
 * knock-out changed. KnockedOut raises a flag that LateUpdate turns into the collapse, while
 * Update drives the button and force steps.
 */
#include "game/fighter/HumanidController.h"

#include "engine/anim/Animator.h"
#include "engine/graph/BehaviourTreeOwner.h"
#include "engine/base/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/combat/CombatManager.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/TimeManager.h"
#include "game/core/Utils.h"
#include "game/control/PlayerInput.h"
#include "game/fighter/Muscle.h"
#include "game/seams/AiInput.h"
#include "game/levels/CameraManager.h"
#include "game/seams/GameManagerDebug.h"
#include "game/combat/HitController.h"
#include "game/fighter/SpringWeakner.h"
#include "game/combat/StrikeArea.h"

namespace {
using Rbs = HumanidController::Rbs;
int I(Rbs r) { return static_cast<int>(r); }

// The layers a set-up walk lets pass through each other: the two fighter layers and the two
// sides' weapon layers (see content/project/layers.json).
constexpr int kPhysics1 = 8, kPhysics2 = 9, kWeapons1 = 11, kWeapons2 = 12;
// Each pair is ignored during the walk to spawn and collides again on arrival. The two weapon
// layers are not paired with each other, so the walk leaves that contact as it is set.
constexpr std::pair<int, int> kWalkPassPairs[] = {
    {kPhysics1, kPhysics2}, {kPhysics1, kWeapons1}, {kPhysics2, kWeapons1}, {kPhysics1, kWeapons2}, {kPhysics2, kWeapons2}};

constexpr float kWalkSpring = 1, kWalkDamper = 1, kWalkTorsoSpring = 10;
constexpr float kKnockoutLimitSpring = 50;
constexpr float kKeepInitialDamper = -1;  // SetBothArmSpringDamper's "initial dampers" value
// Splits strike indices in two: 0 to 9 are ordinary slots, and 10 and up count into the special
// strikes.
constexpr size_t kStrikeSlots = 10;
// These are the limbs KnockedOut limits. A limb given limits there must also be listed here, or
// its joint stays limited during the next walk and fight.
constexpr Rbs kKnockoutLimbs[] = {Rbs::Left_Leg, Rbs::Right_Leg, Rbs::Left_Shin, Rbs::Right_Shin};
}  // namespace

void HumanidController::Fields(engine::FieldList<HumanidController>& f) {
    using H = HumanidController;
    f.Inherit<ControllerBase>();
    f("moveOffenseForceVector", &H::moveOffenseForceVector)("moveOffenseForceMode", &H::moveOffenseForceMode)(
        "moveOffenseForce", &H::moveOffenseForce)("moveDefenseForceVector", &H::moveDefenseForceVector)(
        "moveDefenseForceMode", &H::moveDefenseForceMode)("moveDefenseForce", &H::moveDefenseForce)(
        "maxMoveOffenseVelocity", &H::maxMoveOffenseVelocity)("maxMoveDefenseVelocity", &H::maxMoveDefenseVelocity)(
        "groundLayer", &H::groundLayer)("groundedDrag", &H::groundedDrag)("bothDownBuffer", &H::bothDownBuffer)(
        "gravityAssistForce", &H::gravityAssistForce)("customGravityGravityAssistForce", &H::customGravityGravityAssistForce)(
        "maxGravityForceGroundDistance", &H::maxGravityForceGroundDistance)("gravityAssistCurve", &H::gravityAssistCurve)(
        "velocityClamp", &H::velocityClamp)("eyeType", &H::eyeType)("dashEffectPrefab", &H::dashEffectPrefab)(
        "headDamageResourceBase", &H::headDamageResourceBase)("preventPassForce", &H::preventPassForce)(
        "maxPassForceDistance", &H::maxPassForceDistance)("preventPassBuffer", &H::preventPassBuffer)(
        "preventPassCurve", &H::preventPassCurve)("strikes", &H::strikes)("teamSeperationForce", &H::teamSeperationForce)(
        "teamSeperationMaxDistance", &H::teamSeperationMaxDistance)("teamSeperationCurve", &H::teamSeperationCurve)(
        "strikeDataSet", &H::strikeDataSet)("overrideStrikeData", &H::overrideStrikeData)("iceDrag", &H::iceDrag)(
        "iceLevel", &H::iceLevel)("iceForceMulti", &H::iceForceMulti)(
        "knockedGravityAssistMultiplier", &H::knockedGravityAssistMultiplier)("knockedAirDrag", &H::knockedAirDrag)(
        "movementForcesData", &H::movementForcesData);
}

void HumanidController::Methods(engine::MethodList<HumanidController>& m) {
    using H = HumanidController;
    m("SetBothArmSpringDamper", &H::SetBothArmSpringDamper)("SetTorsoSpringValues", &H::SetTorsoSpringValues)(
        "TestLimpLimbs", &H::TestLimpLimbs)("KnockedOut", &H::KnockedOut)("StartLimpLimb", &H::StartLimpLimb);
    ButtonMethods(m);
    ForceMethods(m);
}

void HumanidController::CheckAuthored(engine::ReadContext& ctx) const {
    auto positive = [&](const char* field, float value) {
        // The negated comparison makes NaN fail along with zero and negative values.
        if (!(value > 0)) {
            engine::PathStep step(ctx, field);
            ctx.Fail("expected a distance above 0 (forces divide by it)");
        }
    };
    positive("maxGravityForceGroundDistance", maxGravityForceGroundDistance);
    positive("maxPassForceDistance", maxPassForceDistance);
    positive("teamSeperationMaxDistance", teamSeperationMaxDistance);
    if (strikes.size() > kStrikeSlots) {
        engine::PathStep step(ctx, "strikes");
        ctx.Fail("at most 10 strike slots (0 to 9)");
    }
}

// --- Properties ------------------------------------------------------------------------------

engine::Transform* HumanidController::Enemy() {
    // A failed lookup leaves the handle empty, so the search runs again on the next call.
    if (!enemy) {
        const char* other = object().tag == "Player1" ? "Player2" : "Player1";
        enemy = object().world().FindWithTag(other);
    }
    engine::Object* e = enemy.Get();
    return e ? &e->transform() : nullptr;
}

engine::Transform* HumanidController::EnemyKnockoutTranform() {
    ControllerBase* closest = ClosestEnemyController();
    engine::Object* head = closest ? closest->object().FindChild("Head") : nullptr;
    return head ? &head->transform() : nullptr;
}

// --- Set-up and round life cycle ----------------------------------------------------------------

void HumanidController::InitController() {
    ControllerBase::InitController();
    engine::Object* rootLimb = object().FindChild("Root");
    root = rootLimb ? rootLimb->GetComponent<engine::Rigidbody>() : nullptr;
    // Taken at set-up, before a knock-out can turn the hips; StandRootUp puts this rotation back.
    if (rootLimb) rootStandingRotation = rootLimb->transform().localRotation();
    rbs.clear();
    limbDatas.clear();
    limpLimbs.clear();
    for (int i = 0; i < kLimbCount; ++i) {
        // A missing limb or joint still takes its slot, with an empty handle, so index i means the
        // same limb in rbs, limbDatas and limpLimbs.
        std::string name = LimbName(static_cast<Rbs>(i));
        engine::Object* limb = object().FindChild(name);
        rbs.emplace_back(limb ? limb->GetComponent<engine::Rigidbody>() : nullptr);
        auto* joint = limb ? limb->GetComponent<engine::ConfigurableJoint>() : nullptr;
        if (joint) {
            // Reading the drive at set-up hands LimbData the limb's values from before a walk, hit
            // or knock-out changes them.
            engine::JointDrive drive = joint->angularXDrive();
            limbDatas.emplace_back(name, drive.positionSpring, drive.positionDamper, joint);
        } else {
            limbDatas.emplace_back(name);
        }
    }
    // Timers from an earlier set-up would call RestoreLimpLimb on the rebuilt tables, so they are
    // stopped before the limp flags are cleared.
    for (auto& t : limpLimbTweens) t.Kill();
    limpLimbTweens = {};
    limpLimbs.assign(kLimbCount, false);
    hasALimpLimb = false;
    torsoLimb = object().FindChild("Torso");
    hitController = GetComponent<HitController>();
}

void HumanidController::Start() {
    rightLegLimb = object().FindChild("Right Leg");
    leftLegLimb = object().FindChild("Left Leg");
    if (engine::Rigidbody* r = root.Get()) airDrag = r->drag();
    SetAnimationBase(AnimStatesBase::Idle);
    // The muscle and both leg handles must be set before the SetLead call below, which returns
    // without them.
    muscle = GetComponent<Muscle>();
    rightForearmLimb = object().FindChild("Right Forearm");
    // The fighter's own layer picks the mask: "Physics 1" takes the player's, and any other layer
    // takes the enemy's. Without a CombatManager the mask stays as it was.
    if (CombatManager* combat = CombatManager::i.Get())
        strikeLayerMask = object().layer == engine::Layers::NameToLayer("Physics 1") ? combat->playerStrikeLayerMask
                                                                                     : combat->enemyStrikeLayerMask;
    bool startsRight = startFacing == FacingSide::Right;
    if (facingRight != startsRight) {
        facingRight = startsRight;
        SetLead(facingRight, LeadGroups::Leg);
    }
    eyes = GetComponentInChildren<Eyes>();
    if (GameManager* game = GameManager::i.Get()) gmd = game->GetComponent<GameManagerDebug>();
}

void HumanidController::ResetForSetupRound() {
    ControllerBase::ResetForSetupRound();
    canSetLead = true;
    // A timer left from the last round could otherwise open or close a strike window, or change
    // the animation state, during the new set-up.
    for (auto* t : {&startStrikeTween, &stopStrikeTween, &doubleDownBufferCancelableTween1, &doubleDownBufferCancelableTween2})
        t->Kill();
    isKnockedOut = false;
    // Dropping the request as well as the state matters: a KnockedOut call that LateUpdate has not
    // yet handled would otherwise collapse the fighter just after the reset.
    wasKnockedOutThisFrame = false;
    if (HitController* hc = hitController.Get()) hc->canBeHit = true;
    for (StrikeArea* area : GetComponentsInChildren<StrikeArea>()) area->StopStrike();
    for (SpringWeakner* weakner : GetComponentsInChildren<SpringWeakner>()) weakner->Reset();
    stateForces.clear();
    duckForces.clear();
    hoverForces.clear();
    preventPass = false;
    // A limb left limp at the round's end would otherwise be restored during the walk to spawn,
    // writing its standing spring over the weak walk spring.
    ClearLimpLimbsAndTweens();
    RestoreWaitingLayers();
}

void HumanidController::MoveToSpawn(float moveToSpawnTime) {
    ControllerBase::MoveToSpawn(moveToSpawnTime);
    // The root has to be kinematic before the tween starts moving it; otherwise gravity and
    // contacts would work against the walk.
    MoveControllerSetup(false);
    // Two walks at once would both move the root, and the older one would end the set-up early
    // through its onComplete.
    moveToSpawnTween.Kill();
    engine::Rigidbody* body = root.Get();
    if (!body) return;
    // Scales the length of the walk: with a multiplier of 0.5 and moveToSpawnTime 2, the tween
    // lasts 1 second on the scaled clock. Without a TimeManager the time is used as given.
    float multi = TimeManager::i ? TimeManager::i->globalTimeScaleMulti : 1.f;
    engine::Ease ease = GameManager::i ? GameManager::i->moveToSpawnEase : engine::Ease::Unset;
    // The callbacks hold a handle rather than the raw pointer, so they can test whether the body
    // still exists on each tween step.
    engine::Handle<engine::Rigidbody> target = body;
    moveToSpawnTween = engine::Tweens().To<engine::Vec3>(
        [target] { return target ? target->position() : engine::Vec3(0); },
        [target](const engine::Vec3& p) {
            if (target) target->MovePosition(p);
        },
        engine::Vec3(spawnPosition, 0),
        {.duration = multi * moveToSpawnTime,
         .ease = ease,
         .clock = engine::TweenClock::Scaled,
         .owner = &object(),
         .onComplete = [this] { MoveControllerSetup(true); }});
}

void HumanidController::MoveControllerSetup(bool isEndOfMove) {
    engine::Rigidbody* head = Body(Rbs::Head);
    engine::Rigidbody* rootBody = root.Get();
    if (!isEndOfMove) {
        // The joint pinning the head goes at once, not at the end of the frame, so it cannot hold
        // the head back as the root sets off. isImpaled stays true until arrival, where the head's
        // angle is reset.
        if (isImpaled && head)
            if (auto* pin = head->GetComponent<engine::FixedJoint>()) object().world().DestroyImmediate(pin);
        if (rootBody) {
            rootBody->SetKinematic(true);
            StandRootUp(*rootBody);
        }
        // Must come before the walk values. Turning a drive on writes its parked strength to the
        // joint, which the next line replaces with 1 and 1; in the reverse order, a knocked-out
        // fighter would walk at its parked strength.
        SetAllSpringsUseSpring(true);
        SetAllSpringsValues(kWalkSpring, kWalkDamper);
        // Follows the line that sets every joint to the weak spring, which would overwrite it.
        // Only the spring changes, so the torso walks with spring 10 and damper 1.
        SetTorsoSpringValues(kWalkTorsoSpring);
        for (Rbs limb : kKnockoutLimbs) RemoveLimbLimits(limb);
        IgnoreFighterLayerPairs(true);
        return;
    }
    if (isImpaled) {
        // The spikes' own release (their collision ignores) comes with the spikes.
        isImpaled = false;
        if (head) head->transform().SetEulerAngles({0, 0, 90});
    }
    // Undoes the Discrete mode that KnockedOut gives the head.
    if (head) head->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    if (rootBody) rootBody->SetKinematic(false);
    // Ends the weak walk drives by writing the set-up values to each jointed limb, the torso
    // included.
    SetAllSpringsInitalValues();
    IgnoreFighterLayerPairs(false);
}

void HumanidController::IgnoreFighterLayerPairs(bool ignore) {
    auto* physics = object().world().GetSystem<engine::PhysicsWorld>();
    if (!physics) return;
    for (auto [a, b] : kWalkPassPairs) physics->IgnoreLayerCollision(a, b, ignore);
}

void HumanidController::Activate(bool ai) {
    // The source is looked up before anything is changed, so a fighter without one keeps its whole
    // previous state.
    PhysInput* source = ai ? static_cast<PhysInput*>(GetComponent<AiInput>()) : GetComponent<PlayerInput>();
    if (!source) {
        engine::LogWarning("HumanidController", object().Path(), ": no ", ai ? "AiInput" : "PlayerInput",
                           " to activate with");
        return;
    }
    isActive = true;
    ControllerBase::Activate(ai);
    isAi = ai;
    SetAnimatorBool("Deactivated", false);
    if (Eyes* e = eyes.Get()) e->Setup();
    CombatManager* combat = CombatManager::i.Get();
    if (ai) {
        // The cast holds because this branch runs only when the source came from the AiInput
        // lookup. The fight data is prepared before the behaviour tree starts.
        static_cast<AiInput*>(source)->InitializeFightData();
        SetBehaviourTree();
        if (combat) doubleDownBuffer = combat->aiDoubleDownBuffer;
    } else if (combat) {
        doubleDownBuffer = combat->humanidDoubleDownBuffer;
    }
    input = source;
    source->Init();
}

void HumanidController::SetBehaviourTree() {
    auto* owner = GetComponent<engine::BehaviourTreeOwner>();
    if (!owner) return;
    auto wanted = behaviourTree.shared();
    // With no tree of its own, or with its tree already loaded, the fighter starts the owner's
    // current one; only a different tree is handed over.
    if (!wanted || wanted.get() == owner->current()) owner->StartTree();
    else owner->StartTree(wanted);
}

void HumanidController::Deactivate(bool ai) {
    isActive = false;
    ControllerBase::Deactivate(ai);
    isAi = ai;
    // Clears the button history so that the next activation does not take an old press for a held
    // button or for the first half of a double tap.
    previousBothDown = previousOffense = previousDefense = previousOffenseDouble = previousDefenseDouble = false;
    offenseDoubleDownTime = defenseDoubleDownTime = 0;
    // Update skips the button rules and scripted forces while this is null.
    input = nullptr;
    // A pending double-tap cancel window would turn an ended fighter back to Attacking.
    doubleDownBufferCancelableTween1.Kill();
    doubleDownBufferCancelableTween2.Kill();
    if (auto* owner = GetComponent<engine::BehaviourTreeOwner>()) owner->StopTree();
    SetAnimatorBool("Deactivated", true);
    SetAnimationBase(AnimStatesBase::Idle);
    actionState = ActionStates::None;
    movementState = MovementStates::None;
    customGravityTween.Kill();
    // 1 marks custom gravity as finished. Killing the tween alone would leave the value partway,
    // and the curve would go on applying.
    customGravityCurveEvaluator = 1;
    // The inner ai is the input component and hides the bool parameter. Lowering both levels keeps
    // a press made by the stopped tree from carrying into the next fight.
    if (auto* ai = GetComponent<AiInput>()) ai->offenseDown = ai->defenseDown = false;
}

// --- Queries --------------------------------------------------------------------------------------

engine::Transform* HumanidController::GetLimbTransformFromRbsEnum(Rbs rbsEnum) const {
    engine::Object* limb = object().FindChild(LimbName(rbsEnum));
    return limb ? &limb->transform() : nullptr;
}

bool HumanidController::HasUnknockedEnemies() const {
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    // Team 1 looks at team 2, and any other team number looks at team 1. Without a loaded level
    // the answer is false, the same as when the whole enemy team is knocked.
    return registry && !registry->IsTeamKnocked(team == 1 ? 2 : 1);
}

ControllerBase* HumanidController::ClosestEnemyController() const {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    return registry ? registry->GetClosestEnemyController(team) : nullptr;
}

engine::Transform* HumanidController::ClosestEnemyRootTransform() const {
    ControllerBase* closest = ClosestEnemyController();
    engine::Rigidbody* body = closest ? closest->root.Get() : nullptr;
    return body ? &body->transform() : nullptr;
}

engine::Transform* HumanidController::GetForwardImpassTransform() const {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    return registry ? registry->GetForwardImpass(team) : nullptr;
}

engine::Vec3 HumanidController::GetArmRootPosition() const {
    const engine::Object* torso = torsoLimb.Get();
    if (!torso) return transform().position();
    return torso->transform().position() + torso->transform().right() * armDistAlongTorso;
}

engine::Vec3 HumanidController::GetRightHandPosition() const {
    const engine::Object* forearm = rightForearmLimb.Get();
    if (!forearm) return transform().position();
    // Moves half the forearm's length along its right axis: a length of 0.6 puts the hand 0.3 from
    // the forearm's position.
    return forearm->transform().position() + forearm->transform().right() * rightForearmLength * 0.5f;
}

const StrikeData* HumanidController::GetStrikeData(int index) const {
    const CombatManager* combat = CombatManager::i.Get();
    // Special strikes are settled first, so the override table and the fighter's set never apply
    // to them. Index 12 gives specialStrikeDatas[2], or null when that list has fewer than three
    // entries.
    if (index >= static_cast<int>(kStrikeSlots)) {
        size_t special = static_cast<size_t>(index) - kStrikeSlots;
        return combat && special < combat->specialStrikeDatas.size() ? &combat->specialStrikeDatas[special] : nullptr;
    }
    // Has to precede the cast to size_t below, which would turn a negative index into a huge one.
    if (index < 0) return nullptr;
    if (const StrikeData* own = overrideStrikeData.Find(index)) return own;
    size_t i = static_cast<size_t>(index);
    // An assigned set replaces the combat list entirely: if it holds 4 strikes, index 6 gives null
    // even when the combat list has an entry there.
    if (const StrikeDataSet* set = strikeDataSet.Get()) return i < set->strikeDatas.size() ? &set->strikeDatas[i] : nullptr;
    return combat && i < combat->strikeDatas.size() ? &combat->strikeDatas[i] : nullptr;
}

void HumanidController::SetAnimationBase(AnimStatesBase newAnim) {
    // Asking again for the current state does nothing, so "PreviousAnimBase" keeps the state that
    // was really left and the lead leg is not chosen anew.
    if (newAnim == currentAnimBase) return;
    engine::Animator* a = animator.Get();
    if (a) a->SetInteger("PreviousAnimBase", static_cast<int>(currentAnimBase));
    // The leading leg is picked once per state change, from the pose the legs are in at that
    // moment.
    SetLead(facingRight, LeadGroups::Leg);
    currentAnimBase = newAnim;
    if (a) a->SetInteger("CurrentAnimBase", static_cast<int>(newAnim));
}

void HumanidController::SetLead(bool right, LeadGroups leadGroup) {
    Muscle* drive = muscle.Get();
    const engine::Object* rightLeg = rightLegLimb.Get();
    const engine::Object* leftLeg = leftLegLimb.Get();
    // Returning here keeps the last lead. Clips clear canSetLead to hold it through a move.
    if (!canSetLead || !drive || !rightLeg || !leftLeg) return;
    auto angle = [](const engine::Object& leg) {
        // Bringing z into 0 to 360 first makes equal angles agree: -60 and 300 both become 300,
        // then 390 after the quarter turn, which wraps to 30.
        float z = Quor::Utils::WrapInRange(leg.transform().localEulerAngles().z, 0, 360);
        return Quor::Utils::WrapInRange(z + 90, -180, 180);
    };
    float a = angle(*rightLeg), b = angle(*leftLeg);
    // A right-facing fighter leads with the leg of the larger angle, a left-facing one with the
    // smaller. With a = 30 and b = -20 the right leg leads when facing right and the left leg when
    // facing left; on a tie the leg on the facing side leads.
    drive->leadWithRight[std::string(engine::EnumToString(leadGroup))] = (right && a >= b) || (!right && a < b);
}

// --- Joint drives ---------------------------------------------------------------------------------

engine::ConfigurableJoint* HumanidController::LimbJoint(Rbs limb) const {
    return ValidLimb(I(limb)) ? limbDatas[static_cast<size_t>(I(limb))].cj.Get() : nullptr;
}

engine::Rigidbody* HumanidController::Body(Rbs limb) const {
    // A negative value becomes a very large size_t, so the one size check below rejects it too.
    size_t i = static_cast<size_t>(I(limb));
    return i < rbs.size() ? rbs[i].Get() : nullptr;
}

void HumanidController::SetAngularXDriveBoth(int index, float spring, float damper) {
    if (!ValidLimb(index)) return;
    LimbData& data = limbDatas[static_cast<size_t>(index)];
    engine::ConfigurableJoint* joint = data.cj.Get();
    if (data.useSpring && joint) {
        // The drive is read, edited and written back so that its other settings survive.
        engine::JointDrive drive = joint->angularXDrive();
        drive.positionSpring = spring;
        drive.positionDamper = damper;
        joint->SetAngularXDrive(drive);
    } else {
        // A limp limb, or one without a joint, only remembers the request. The joint stays slack,
        // and SetSpringUseSpring(index, true) applies the latest values.
        data.unusedSpringValue = spring;
        data.unusedDamperValue = damper;
    }
}

engine::JointDrive HumanidController::CurrentDrive(int index) const {
    const LimbData& data = limbDatas[static_cast<size_t>(index)];
    // The joint of a limp limb reads zero, so its real strength has to come from the parked pair.
    if (const engine::ConfigurableJoint* joint = data.cj.Get(); joint && data.useSpring) return joint->angularXDrive();
    return {data.unusedSpringValue, data.unusedDamperValue};
}

void HumanidController::SetAngularXDriveSpring(int index, float spring) {
    // Going through CurrentDrive keeps the other value right for a limp limb too: parked at 500
    // and 20, a new spring of 300 parks 300 and 20, where reading the joint would park a damper of
    // 0.
    if (ValidLimb(index)) SetAngularXDriveBoth(index, spring, CurrentDrive(index).positionDamper);
}

void HumanidController::SetAngularXDriveDamper(int index, float damper) {
    if (ValidLimb(index)) SetAngularXDriveBoth(index, CurrentDrive(index).positionSpring, damper);
}

void HumanidController::SetSpringUseSpring(int index, bool useSpring) {
    if (!ValidLimb(index)) return;
    LimbData& data = limbDatas[static_cast<size_t>(index)];
    if (useSpring) {
        // Must be set before the call below, which otherwise would only park the values again.
        data.useSpring = true;
        SetAngularXDriveBoth(index, data.unusedSpringValue, data.unusedDamperValue);
        return;
    }
    // Switching off an already limp drive keeps the values parked at the first switch.
    if (engine::ConfigurableJoint* joint = data.cj.Get(); joint && data.useSpring) {
        engine::JointDrive drive = joint->angularXDrive();
        data.unusedSpringValue = drive.positionSpring;
        data.unusedDamperValue = drive.positionDamper;
        drive.positionSpring = drive.positionDamper = 0;
        joint->SetAngularXDrive(drive);
    }
    data.useSpring = false;
}

void HumanidController::SetAllSpringsUseSpring(bool useSpring) {
    // Limbs without a joint are passed over, which leaves their useSpring flag alone.
    for (int i = 0; i < static_cast<int>(limbDatas.size()); ++i)
        if (limbDatas[static_cast<size_t>(i)].cj) SetSpringUseSpring(i, useSpring);
}

void HumanidController::SetAllSpringsValues(float spring, float damper) {
    for (int i = 0; i < static_cast<int>(limbDatas.size()); ++i)
        if (limbDatas[static_cast<size_t>(i)].cj) SetAngularXDriveBoth(i, spring, damper);
}

void HumanidController::SetAllSpringsInitalValues() {
    for (int i = 0; i < static_cast<int>(limbDatas.size()); ++i) {
        const LimbData& data = limbDatas[static_cast<size_t>(i)];
        // A limb that is still limp gets its set-up values parked rather than applied, so it does
        // not stiffen early.
        if (data.cj) SetAngularXDriveBoth(i, data.initialSpring, data.initialDamper);
    }
}

void HumanidController::SetBothArmSpringDamper(float damperValue) {
    for (Rbs limb : {Rbs::Left_Arm, Rbs::Left_Forearm, Rbs::Right_Arm, Rbs::Right_Forearm}) {
        if (!ValidLimb(I(limb))) continue;
        // The exact comparison works because -1 is exactly representable as a float. Each arm limb
        // then gets its own set-up damper, while its current spring is kept.
        float damper = damperValue == kKeepInitialDamper ? limbDatas[static_cast<size_t>(I(limb))].initialDamper : damperValue;
        SetAngularXDriveDamper(I(limb), damper);
    }
}

void HumanidController::SetTorsoSpringValues(float springValue) { SetAngularXDriveSpring(I(Rbs::Torso), springValue); }

// --- Limp limbs -----------------------------------------------------------------------------------

engine::TweenHandle HumanidController::After(float seconds, std::function<void()> call) {
    return engine::Tweens().DelayedCall(seconds, std::move(call),
                                        {.clock = engine::TweenClock::Scaled, .owner = &object()});
}

void HumanidController::StartLimpLimb(int limb) {
    if (!ValidLimb(limb) || static_cast<size_t>(limb) >= limpLimbs.size()) return;
    size_t i = static_cast<size_t>(limb);
    // Only the first hit switches the drive off; a further hit on a limp limb just restarts the
    // timer. With limpLimbTime 2 and hits at 0 and 1.5 seconds, the limb recovers at 3.5.
    if (!limpLimbs[i]) {
        limpLimbs[i] = true;
        SetSpringUseSpring(limb, false);
    }
    limpLimbTweens[i].Kill();
    float limpTime = CombatManager::i ? CombatManager::i->limpLimbTime : 0.f;
    limpLimbTweens[i] = After(limpTime, [this, limb] { RestoreLimpLimb(limb); });
    SetAnimLimpLimbs(true);
    hasALimpLimb = true;
}

void HumanidController::RestoreLimpLimb(int limb) {
    // A knocked-out fighter stays slack even if a recovery call still arrives.
    if (isKnockedOut || !ValidLimb(limb) || static_cast<size_t>(limb) >= limpLimbs.size()) return;
    limpLimbs[static_cast<size_t>(limb)] = false;
    SetSpringUseSpring(limb, true);
    SetAnimLimpLimbs(false);
    hasALimpLimb = false;
}

void HumanidController::ClearLimpLimbsAndTweens() {
    for (size_t i = 0; i < limpLimbs.size(); ++i) {
        // Only flags and timers are cleared here; the drives stay off. The callers settle them:
        // the walk set-up turns them on after a round reset, and the knock-out turns the rest off.
        if (!limpLimbs[i]) continue;
        limpLimbs[i] = false;
        limpLimbTweens[i].Kill();
    }
    SetAnimLimpLimbs(false);
    hasALimpLimb = false;
}

void HumanidController::SetAnimLimpLimbs(bool value) { SetAnimatorBool("LimpLimbs", value); }

void HumanidController::TestLimpLimbs() {
    for (Rbs limb : {Rbs::Left_Arm, Rbs::Left_Forearm, Rbs::Right_Arm, Rbs::Right_Forearm}) StartLimpLimb(I(limb));
}

void HumanidController::SetAnimatorBool(const char* name, bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

// --- Knock-out --------------------------------------------------------------------------------------

void HumanidController::SetLimbLimits(Rbs limb, float lowerLimit, float higherLimit, bool setValues) {
    engine::ConfigurableJoint* joint = LimbJoint(limb);
    if (!joint) return;
    // Applied on each knock-out, because RemoveLimbLimits frees the motion on each walk. The limit
    // angles and spring stay on the joint, so setValues can be false after the first time.
    joint->SetAngularXMotion(engine::JointMotion::Limited);
    if (!setValues) return;
    engine::SoftJointLimitSpring spring = joint->angularXLimitSpring();
    spring.spring = kKnockoutLimitSpring;
    joint->SetAngularXLimitSpring(spring);
    // Limits bound the parent's angle relative to this limb, so a right-facing fighter's
    // limb-relative range [lower, higher] is written negated.
    if (facingRight) joint->SetAngularXLimits(-higherLimit, -lowerLimit);
    else joint->SetAngularXLimits(lowerLimit, higherLimit);
}

void HumanidController::RemoveLimbLimits(Rbs limb) {
    if (engine::ConfigurableJoint* joint = LimbJoint(limb)) joint->SetAngularXMotion(engine::JointMotion::Free);
}

void HumanidController::KnockedOut() {
    // The collapse waits for LateUpdate, so the rest of this frame's Update still sees a fighter
    // that is not knocked out.
    wasKnockedOutThisFrame = true;
    if (engine::Rigidbody* head = Body(Rbs::Head)) head->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    bool setValues = !limitSpringsSet;
    // For a right-facing fighter the range from -110 to 100 is written as -100 to 110, and the
    // right leg's -100 to 110 as -110 to 100.
    SetLimbLimits(Rbs::Left_Leg, -110, 100, setValues);
    SetLimbLimits(Rbs::Right_Leg, -100, 110, setValues);
    SetLimbLimits(Rbs::Left_Shin, -170, 0, setValues);
    SetLimbLimits(Rbs::Right_Shin, -160, 0, setValues);
    limitSpringsSet = true;
}

void HumanidController::EndOfFrameKnockout() {
    // Set first, so that the steps below and any recovery call already find the fighter knocked
    // out.
    isKnockedOut = true;
    ClearLimpLimbsAndTweens();
    // Passing 1 closes the strike window even when the current animation is not cancelable.
    StopStrike(1);
    // Limbs that were already limp keep the strength parked at their first hit; the others park
    // what they hold now.
    SetAllSpringsUseSpring(false);
    // Hips held upright make a limp body fold over them into a heap; a rag doll's turn.
    if (engine::Rigidbody* rootBody = root.Get(); rootBody && rootBody->constraints().freezeRotationZ) {
        engine::BodyConstraints loose = rootBody->constraints();
        loose.freezeRotationZ = false;
        rootBody->SetConstraints(loose);
        // Recorded only when the freeze was really lifted, so StandRootUp does not freeze a root
        // that was free to turn before.
        rootTurnsWhileKnockedOut = true;
    }
    Deactivate(isAi);
}

void HumanidController::StandRootUp(engine::Rigidbody& rootBody) {
    if (!rootTurnsWhileKnockedOut) return;
    rootTurnsWhileKnockedOut = false;
    // The rotation is restored before the freeze, which would otherwise hold the hips at the angle
    // they fell to.
    rootBody.transform().SetLocalRotation(rootStandingRotation);
    engine::BodyConstraints upright = rootBody.constraints();
    upright.freezeRotationZ = true;
    rootBody.SetConstraints(upright);
}

void HumanidController::CheckOutOfBounds() {
    engine::Rigidbody* body = root.Get();
    // A kinematic root is either already frozen or on its walk to spawn, and neither needs the
    // check.
    if (!body || body->isKinematic()) return;
    // Stops a body that has left the camera's bounds from moving on. The end of the next walk to
    // spawn makes the root dynamic again.
    if (CameraManager::i && CameraManager::i->IsTransformOutOfBounds(body->transform())) body->SetKinematic(true);
}

void HumanidController::RemoveFromLevel() { object().world().Destroy(&object()); }

// --- Frame hooks ------------------------------------------------------------------------------------

void HumanidController::Update() {
    RestoreLayersWhenSafe();
    // Needs isActive as well, so a fighter waiting for its round to start is not pushed away from
    // its enemy.
    if (!isKnockedOut && isActive) KeepFromPassing();
    CheckGroundAndDrag();
    if (input && !isKnockedOut) {
        // Comes before the scripted forces because state and duck forces last only while the
        // button state matches, so they must see this frame's state.
        ApplyButtonRules();
        ApplyScriptedForces();
    }
    ApplyWalkingForces();
    MirrorKeysToScreenButtons();
    if (isKnockedOut && root && !root->isKinematic()) CheckOutOfBounds();
}

void HumanidController::LateUpdate() {
    if (!wasKnockedOutThisFrame) return;
    // Cleared before the collapse runs, so one request leads to one knock-out.
    wasKnockedOutThisFrame = false;
    EndOfFrameKnockout();
}

void HumanidController::OnDestroy() {
    for (auto& t : limpLimbTweens) t.Kill();
    // These callbacks refer to this fighter, so none of them may run once it is gone.
    for (auto* t : {&startStrikeTween, &stopStrikeTween, &doubleDownBufferCancelableTween1,
                    &doubleDownBufferCancelableTween2, &moveToSpawnTween, &customGravityTween, &collisionDisablingTween})
        t->Kill();
    customGravityCurveEvaluator = 1;
}
