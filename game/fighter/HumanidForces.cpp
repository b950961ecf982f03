// The fighter's movement forces: scripted pushes started by clip events, hover, custom
// gravity, the ground ray with drag and gravity assist, walking, prevent-pass and team
// separation. Continuous pushes are added once per frame as magnitude × the frame's game
// time and act on the next physics step; impulses change the velocity at once, unscaled.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/combat/CombatManager.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/Utils.h"
#include "game/fighter/HumanidController.h"

namespace {
// The span is a view into the manager's own vector, so callers fetch it afresh for each use
// instead of keeping it. Without a manager it is empty, which makes every index look out of range
// to At.
template <class Record>
std::span<const Record> Shared(std::vector<Record> CombatManager::*list) {
    const CombatManager* combat = CombatManager::i.Get();
    return combat ? std::span<const Record>(combat->*list) : std::span<const Record>();
}

// Out-of-range indices give null instead of failing: with 3 records 0 to 2 are valid, while -1 and
// 3 give null. Callers take null as nothing to do.
template <class Record>
const Record* At(std::span<const Record> records, int i) {
    return i >= 0 && static_cast<size_t>(i) < records.size() ? &records[static_cast<size_t>(i)] : nullptr;
}

// The pointer to member selects which dictionary of the table is searched, so one helper serves
// impulses, active forces and hovers. A missing table gives null, just as callers expect for a key
// that isn't found.
template <class Record>
const Record* Keyed(const MovementForcesDataRef& table, SerializedDictionary<std::string, Record> MovementForcesData::*dictionary,
                    const std::string& key) {
    const MovementForcesData* data = table.Get();
    return data ? (data->*dictionary).Find(key) : nullptr;
}

// A direction shorter than this has no direction: it pushes nothing.
constexpr float kMinDirection = 1e-5f;

// The length test keeps a zero vector from being divided by zero. (3, 4) becomes (0.6, 0.8), and
// (0, 0) stays (0, 0).
engine::Vec2 Normalised(engine::Vec2 v) {
    float length = glm::length(v);
    return length < kMinDirection ? engine::Vec2(0) : v / length;
}

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }
}  // namespace

std::span<const ImpulseForceData> HumanidController::ImpulseForceDatas() const {
    return Shared(&CombatManager::impulseForceDatas);
}
std::span<const ActiveForceData> HumanidController::ActiveForceDatas() const {
    return Shared(&CombatManager::activeForceDatas);
}
std::span<const StateForceData> HumanidController::StateForceDatas() const { return Shared(&CombatManager::stateForceDatas); }
std::span<const DuckForceData> HumanidController::DuckForceDatas() const { return Shared(&CombatManager::duckForceDatas); }

void HumanidController::ForceMethods(engine::MethodList<HumanidController>& m) {
    using H = HumanidController;
    // The strings are the names these methods are called by, so renaming a method must leave its
    // string alone. StartLocalHoverForce has two overloads; the cast selects the one taking a key,
    // as its address would otherwise be ambiguous.
    m("DoImpulseForce", &H::DoImpulseForce)("StartActiveForce", &H::StartActiveForce)(
        "StartStateForce", &H::StartStateForce)("StartDuckForce", &H::StartDuckForce)(
        "DoLocalImpulseForce", &H::DoLocalImpulseForce)("StartLocalActiveForce", &H::StartLocalActiveForce)(
        "StartLocalHoverForce", static_cast<void (H::*)(const std::string&)>(&H::StartLocalHoverForce))(
        "StartCollisionDisabling", &H::StartCollisionDisabling)("clampRootVelocity", &H::clampRootVelocity);
}

// --- Pushing limbs ----------------------------------------------------------------------------

int HumanidController::LimbIndex(RelativeLimb limb) const {
    // -1 stands for a relative limb that can't be resolved at the moment; PushLimbs skips negative
    // indices. Resolving happens on each push, so a running force follows a change in what the
    // relative limb refers to.
    std::optional<Rbs> resolved = GetRelativeLimb(limb);
    return resolved ? static_cast<int>(*resolved) : -1;
}

// The direction is normalised, so the length of an authored vector has no effect and magnitude
// alone sets the strength. A magnitude of 90 on 3 limbs gives each 30 when divided evenly and 90
// when not. Continuous callers must multiply by frame time beforehand.
template <class Limb>
void HumanidController::PushLimbs(const std::vector<Limb>& limbs, engine::Vec2 direction, float magnitude,
                                  bool divideEvenly, bool iceApplies, engine::ForceMode mode) {
    // The empty test also protects the division by the number of limbs below.
    if (isKnockedOut || limbs.empty()) return;
    // Shared among every listed limb, the limp ones included, though those get nothing.
    if (divideEvenly) magnitude /= static_cast<float>(limbs.size());
    if (iceApplies && OnIce()) magnitude *= iceForceMulti;
    engine::Vec2 force = Quor::Utils::FacingDependentVector(Normalised(direction), facingRight) * magnitude;
    for (Limb limb : limbs) {
        int i = LimbIndex(limb);
        if (i < 0 || static_cast<size_t>(i) >= rbs.size()) continue;
        // limpLimbs may be shorter than rbs; a limb beyond its end counts as not limp.
        if (static_cast<size_t>(i) < limpLimbs.size() && limpLimbs[static_cast<size_t>(i)]) continue;
        if (engine::Rigidbody* body = rbs[static_cast<size_t>(i)].Get()) body->AddForce({force, 0}, mode);
    }
}

// Takes a world-space force as it is: facing, ice, limpness and being knocked out are not
// considered here. Callers have to choose the sign and apply frame time themselves.
void HumanidController::PushRoot(engine::Vec2 force) const {
    if (engine::Rigidbody* body = root.Get()) body->AddForce({force, 0}, engine::ForceMode::Force);
}

// --- Impulses ---------------------------------------------------------------------------------

void HumanidController::DoImpulseForce(int i) {
    const ImpulseForceData* record = At(ImpulseForceDatas(), i);
    if (!record || record->disable) return;
    // No frame time here: an impulse is given once per call, so scaling it would make its strength
    // depend on the frame rate.
    PushLimbs(record->rbsAffected, record->impulseForceVector, record->impulseForce, record->divideForceEvenly, true,
              engine::ForceMode::Impulse);
}

void HumanidController::DoLocalImpulseForce(const std::string& impulseForcekey) {
    const ImpulseForceData* record = Keyed(movementForcesData, &MovementForcesData::impulseForces, impulseForcekey);
    // A missing key is logged here, whereas the active and hover starters ignore one silently.
    if (!record) {
        engine::LogError("HumanidController", "Error: did not find impulse force: ", impulseForcekey);
        return;
    }
    if (record->disable) return;
    if (record->usesRelativeLimbs)
        PushLimbs(record->relativeLimbsAffected, record->impulseForceVector, record->impulseForce,
                  record->divideForceEvenly, true, engine::ForceMode::Impulse);
    else
        PushLimbs(record->rbsAffected, record->impulseForceVector, record->impulseForce, record->divideForceEvenly, true,
                  engine::ForceMode::Impulse);
}

// --- Active, state and duck forces --------------------------------------------------------------

void HumanidController::StartActiveForce(int i) {
    const ActiveForceData* record = At(ActiveForceDatas(), i);
    if (!record || record->disable) return;
    // The list holds indices, not records, and allows duplicates: starting index 4 twice gives {4,
    // 4}, and the force pushes twice per frame until a timer removes one. Each timer erases a
    // single entry, and as equal entries are interchangeable it doesn't matter which.
    activeForces.push_back(i);
    After(record->forceTime, [this, i] {
        if (auto it = std::find(activeForces.begin(), activeForces.end(), i); it != activeForces.end()) activeForces.erase(it);
    });
}

void HumanidController::StartLocalActiveForce(const std::string& activeForceKey) {
    const ActiveForceData* record = Keyed(movementForcesData, &MovementForcesData::activeForces, activeForceKey);
    if (!record || record->disable) return;
    localActiveForces.push_back(activeForceKey);
    // The key is captured by value because the parameter is only a reference and may no longer
    // exist when the timer fires. The search tolerates an entry that is already gone.
    After(record->forceTime, [this, activeForceKey] {
        auto it = std::find(localActiveForces.begin(), localActiveForces.end(), activeForceKey);
        if (it != localActiveForces.end()) localActiveForces.erase(it);
    });
}

void HumanidController::StartStateForce(int i) {
    const StateForceData* record = At(StateForceDatas(), i);
    // No timer is set: KeepWhileInState drops the entry on the first pass where currentAnimBase
    // differs from the record's state. The animation state must therefore already match when that
    // pass comes, or the force ends without pushing.
    if (record && !record->disable) stateForces.push_back(i);
}

void HumanidController::StartDuckForce(int i) {
    const DuckForceData* record = At(DuckForceDatas(), i);
    // Ends the same way as a state force, by a change of animation state.
    if (record && !record->disable) duckForces.push_back(i);
}

template <class Record, class Push>
void HumanidController::KeepWhileInState(std::vector<int>& running, std::span<const Record> records, Push push) {
    // k advances only when an entry is kept. With {5, 6, 7} and 6 finished, the erase at k = 1
    // moves 7 into that place, and it is examined next instead of being skipped.
    for (size_t k = 0; k < running.size();) {
        const Record* record = At(records, running[k]);
        // An index that no longer has a record is removed as well, so it can't linger in the list.
        if (!record || record->forceAnimState != currentAnimBase) {
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));  // the next entry moves up to k
            continue;
        }
        push(*record);
        ++k;
    }
}

void HumanidController::ApplyActiveForces() {
    const float dt = engine::Time::deltaTime();
    // Nothing is removed from either list here; a missing record is passed over and its entry is
    // left to its timer.
    for (int i : activeForces)
        if (const ActiveForceData* r = At(ActiveForceDatas(), i))
            PushLimbs(r->rbsAffected, r->forceVector, r->force * dt, r->divideForceEvenly, true, engine::ForceMode::Force);
    for (const std::string& key : localActiveForces) {
        const ActiveForceData* r = Keyed(movementForcesData, &MovementForcesData::activeForces, key);
        if (!r) continue;
        if (r->usesRelativeLimbs)
            PushLimbs(r->relativeLimbsAffected, r->forceVector, r->force * dt, r->divideForceEvenly, true,
                      engine::ForceMode::Force);
        else
            PushLimbs(r->rbsAffected, r->forceVector, r->force * dt, r->divideForceEvenly, true, engine::ForceMode::Force);
    }
}

// --- Hover --------------------------------------------------------------------------------------

void HumanidController::StartLocalHoverForce(const std::string& hoverForceKey) {
    if (const HoverForceData* record = Keyed(movementForcesData, &MovementForcesData::hoverForces, hoverForceKey))
        StartLocalHoverForce(*record);
}

void HumanidController::StartLocalHoverForce(const HoverForceData& data) {
    // Both values are divisors in ApplyHoverForce and must be positive. Written as !(x > 0), the
    // tests reject NaN too.
    if (data.disable || !(data.distanceToGround > 0) || !(data.time > 0)) return;
    hoverForces.emplace_back(data.distanceToGround, data.time, data.forceAmount, data.hoverCurve, data.timeFadeCurve);
}

void HumanidController::ApplyHoverForce() {
    if (hoverForces.empty()) return;
    // Only the highest runs (the earliest among equals); the others wait with their time kept.
    auto highest = std::max_element(hoverForces.begin(), hoverForces.end(),
                                    [](const HoverForce& a, const HoverForce& b) { return a.hoverHeight < b.hoverHeight; });
    HoverForce& hover = *highest;
    const float dt = engine::Time::deltaTime();
    hover.hoverTimeCount -= dt;
    // An expired hover pushes nothing in this frame, and the next highest takes over in the
    // following one. The return is needed because the erase invalidates the reference hover.
    if (hover.hoverTimeCount < 0) {
        hoverForces.erase(highest);
        return;
    }
    float distance = 0;  // no ground below: pushed as if on it
    GroundBelow(engine::kUnlimited, distance);
    if (distance >= hover.hoverHeight) return;
    // Both curves are read from 0 to 1. At height 2 and distance 0.5 the hover curve is read at
    // 0.75, nearer the ground being higher. The fade curve runs backwards, from 1 at the start to
    // 0 at the end: 1 second left of 4 reads 0.25.
    float push = hover.forceAmount * hover.hoverCurve.Evaluate(Clamp01((hover.hoverHeight - distance) / hover.hoverHeight)) *
                 hover.timeFadeCurve.Evaluate(Clamp01(hover.hoverTimeCount / hover.time)) * dt;
    PushRoot({0, push});
}

void HumanidController::ApplyScriptedForces() {
    // While knocked out nothing below runs, so state and duck entries are not pruned and hover
    // time does not count down.
    if (isKnockedOut) return;
    const float dt = engine::Time::deltaTime();
    KeepWhileInState(duckForces, DuckForceDatas(), [&](const DuckForceData& r) {
        float distance = 0;
        // Pushes only while no ground lies within the record's distance; the measured distance
        // itself is not used.
        if (!GroundBelow(r.distanceToGround, distance))
            PushLimbs(r.rbsAffected, r.forceVector, r.force * dt, r.divideForceEvenly, true, engine::ForceMode::Force);
    });
    KeepWhileInState(stateForces, StateForceDatas(), [&](const StateForceData& r) {
        // The false leaves ice out: state forces keep full strength on it, unlike the duck and
        // active forces.
        PushLimbs(r.rbsAffected, r.forceVector, r.force * dt, r.divideForceEvenly, false, engine::ForceMode::Force);
    });
    ApplyActiveForces();
    ApplyHoverForce();
}

// --- Custom gravity -----------------------------------------------------------------------------

void HumanidController::StartCustomGravityForce(const CustomGravityData& data) {
    if (data.disable) return;
    customGravityCurve = data.customGravityCurve;
    // The evaluator is both the curve's position and the running flag: FixedUpdate treats anything
    // below 1 as active. Setting 0 here turns custom gravity on before the tween has made its
    // first step.
    customGravityCurveEvaluator = 0;
    // The previous tween has to go first, or two tweens would write the same evaluator.
    customGravityTween.Kill();
    customGravityTween = engine::Tweens().To<float>([this] { return customGravityCurveEvaluator; },
                                                    [this](const float& v) { customGravityCurveEvaluator = v; }, 1.f,
                                                    {.duration = data.time, .owner = &object()});
}

void HumanidController::FixedUpdate() {
    const bool running = customGravityCurveEvaluator < 1;
    // Built-in gravity is switched only when the state changes, which also gives it back to the
    // limbs once, after the evaluator reaches 1.
    if (running != useCustomGravity) {
        useCustomGravity = running;
        for (auto& limb : rbs)
            if (engine::Rigidbody* body = limb.Get()) body->SetUseGravity(!running);
    }
    if (!running) return;
    auto* physics = object().world().GetSystem<engine::PhysicsWorld>();
    if (!physics) return;
    // Mass squared, not mass: heavier limbs fall faster under custom gravity, and the tuning
    // of the curves is made for it.
    const engine::Vec3 gravity = physics->gravity() * customGravityCurve.Evaluate(customGravityCurveEvaluator);
    for (auto& limb : rbs)
        if (engine::Rigidbody* body = limb.Get()) {
            // Repeated every step because the switch above happens only once; a body whose gravity
            // came back on meanwhile would fall under both.
            body->SetUseGravity(false);
            // Force mode divides by mass once, so the acceleration is gravity times mass: a limb
            // of mass 2 gets 2 g, one of 0.5 gets 0.5 g, before the curve. There is no frame time
            // factor, as this runs in the physics step.
            body->AddForce(gravity * body->mass() * body->mass(), engine::ForceMode::Force);
        }
}

// --- Ground, drag and gravity assist ------------------------------------------------------------

bool HumanidController::GroundBelow(float maxDistance, float& distance) const {
    // distance is written only on a hit. On false the caller's starting value stays, so callers
    // set it to 0 first and rely on that. The ray starts at the root and sees only groundLayer.
    const engine::Rigidbody* body = root.Get();
    auto* physics = object().world().GetSystem<engine::PhysicsWorld>();
    if (!body || !physics) return false;
    engine::RaycastHit hit;
    if (!physics->Raycast(body->position(), {0, -1, 0}, hit, maxDistance, groundLayer.value)) return false;
    distance = hit.distance;
    return true;
}

void HumanidController::CheckGroundAndDrag() {
    engine::Rigidbody* body = root.Get();
    if (!body) return;
    float distance = 0;
    if (GroundBelow(groundedDistance, distance)) {
        isGrounded = true;  // never cleared: it only holds walking off until the first landing
        body->SetDrag(iceTouch < 1 ? groundedDrag : iceDrag);
        return;
    }
    body->SetDrag(isKnockedOut ? knockedAirDrag : airDrag);
    // Air drag is set before this test, so it applies even without gravity assist.
    if (!doGravityAssist) return;
    distance = 0;
    GroundBelow(engine::kUnlimited, distance);
    // With groundedDistance 1 and a maximum of 4, a distance of 3 gives 2 and reads the curve at
    // 0.5; from 5 upwards it reads at 1. With no ground at all distance stays 0, the result is
    // negative and the clamp reads the curve at 0.
    float above = std::min(maxGravityForceGroundDistance, distance - groundedDistance);
    float assist = useCustomGravity ? customGravityGravityAssistForce : gravityAssistForce;
    if (isKnockedOut) assist *= knockedGravityAssistMultiplier;
    float pull = assist * engine::Time::deltaTime() * gravityAssistCurve.Evaluate(Clamp01(above / maxGravityForceGroundDistance));
    PushRoot({0, -pull});
}

// --- Walking --------------------------------------------------------------------------------------

void HumanidController::ApplyWalkingForces() {
    engine::Rigidbody* body = root.Get();
    if (!isGrounded || !movementForcesEnabled || !body) return;
    const float vx = body->velocity().x;
    // Unlike in PushLimbs the direction is not normalised, so the length of the authored vector
    // scales the push. Frame time is applied whatever the force mode.
    auto walk = [&](engine::Vec2 direction, int force, engine::ForceMode mode) {
        float magnitude = static_cast<float>(force) * (OnIce() ? iceForceMulti : 1.f) * engine::Time::deltaTime();
        body->AddForce({Quor::Utils::FacingDependentVector(direction, facingRight) * magnitude, 0}, mode);
    };
    // The limits are authored for a fighter facing right (walking back: a negative one).
    if (movementState == MovementStates::WalkForward) {
        // The limit only stops further pushing; a body already faster is not slowed. With a limit
        // of 5, facing right pushes while vx is below 5 and facing left while it is above -5.
        if (facingRight ? vx < maxMoveOffenseVelocity : vx > -maxMoveOffenseVelocity)
            walk(moveOffenseForceVector, moveOffenseForce, moveOffenseForceMode);
    } else if (movementState == MovementStates::WalkBack) {
        // With a limit of -3, facing right pushes while vx is above -3, and facing left while it
        // is below 3.
        if (facingRight ? vx > maxMoveDefenseVelocity : vx < -maxMoveDefenseVelocity)
            walk(moveDefenseForceVector, moveDefenseForce, moveDefenseForceMode);
    }
}

// --- Spacing ----------------------------------------------------------------------------------------

void HumanidController::KeepFromPassing() {
    PreventPass();
    TeamSeperation();
}

void HumanidController::PreventPass() {
    const engine::Rigidbody* body = root.Get();
    if (!body) return;
    // Holds the x to stay behind. When an enemy and the barrier both count, the smaller x wins: an
    // enemy at 8 and a barrier at 6 give 6.
    std::optional<float> obstacle;
    if (hasEnemies)
        if (ControllerBase* enemyController = ClosestEnemyController(); enemyController && !enemyController->excludeFromPreventPass)
            if (const engine::Rigidbody* enemyRoot = enemyController->root.Get()) obstacle = enemyRoot->transform().position().x;
    // Only team one has a forward barrier here; a team-two fighter without an enemy has no
    // obstacle at all rather than one at the far end of the world.
    if (team == 1 && hasForwardImpass)
        if (const engine::Transform* barrier = GetForwardImpassTransform())
            obstacle = std::min(obstacle.value_or(std::numeric_limits<float>::max()), barrier->position().x);
    if (!obstacle) return;
    const float x = body->transform().position().x;
    // How far the fighter is into the buffer zone. Facing right with an obstacle at 10 and a
    // buffer of 1, x = 9.5 gives 0.5; x = 12, already past it, gives 3 and is still pushed back.
    float over = facingRight ? x - (*obstacle - preventPassBuffer) : (*obstacle + preventPassBuffer) - x;
    if (!(over > 0)) return;
    float push = preventPassForce * engine::Time::deltaTime() * preventPassCurve.Evaluate(Clamp01(over / maxPassForceDistance));
    PushRoot({facingRight ? -push : push, 0});
    if (LoadedLevelManager* registry = LoadedLevelManager::I()) registry->SetNextFrameCalcClosestEnemy(team);
}

void HumanidController::TeamSeperation() {
    const bool twoPlayer = GameManager::i && GameManager::i->currentGameMode == GameManager::GameMode::TwoPlayer;
    // Team one always keeps its spacing; any other team does so only in two-player mode.
    if (team != 1 && !twoPlayer) return;
    const LoadedLevelManager* registry = LoadedLevelManager::I();
    const engine::Rigidbody* body = root.Get();
    if (!registry || !body) return;
    const auto& mates = team == 1 ? registry->teamOneKnockables : registry->teamTwoKnockables;
    if (mates.size() < 2) return;
    const float x = body->position().x;
    for (const auto& handle : mates) {
        const HumanidController* mate = handle.Get();
        const engine::Rigidbody* mateRoot = mate ? mate->root.Get() : nullptr;
        // Each fighter moves only itself, and the mate's own call moves the mate. Knocked-out
        // mates take up no space.
        if (!mateRoot || mate == this || mate->isKnockedOut) continue;
        float dx = std::abs(mateRoot->position().x - x);
        // Also keeps the curve's input below 1: it is 0 when both share the same x and 0.25 at
        // distance 1 of 4. Pushes from several mates add up.
        if (dx >= teamSeperationMaxDistance) continue;
        float push = teamSeperationForce * engine::Time::deltaTime() *
                     teamSeperationCurve.Evaluate(Clamp01(dx / teamSeperationMaxDistance));
        PushRoot({x < mateRoot->position().x ? -push : push, 0});
    }
}

void HumanidController::clampRootVelocity() {
    engine::LogInfo("HumanidController", "clamp");
    engine::Rigidbody* body = root.Get();
    if (!body) return;
    engine::Vec3 v = body->velocity();
    float speed = glm::length(v);
    // Scales the whole vector, so the direction is kept: (6, 8, 0) has speed 10 and with a clamp
    // of 5 becomes (3, 4, 0). The second test prevents a division by zero if the clamp is
    // negative.
    if (speed > velocityClamp && speed > 0) body->SetVelocity(v * (velocityClamp / speed));
}
