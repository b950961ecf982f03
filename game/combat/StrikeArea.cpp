/*
 * Runs the hit checks of a striking limb or weapon while it is switched on. On each update an
 * active area collects the colliders it overlaps, filters them, and passes the rest to the struck
 * hit controller's response, then to its default, then to the hit manager's. The lists of what was
 * hit, blocked or ignored last for one activation and are cleared by StopStrike. A response may
 * switch the area off or start a nested check, so the loops retest isActive and a nested check
 * puts the shared overlap view back when it ends.
 */
#include "game/combat/StrikeArea.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/combat/HitController.h"
#include "game/combat/HitsManager.h"
#include "game/combat/LimbArmor.h"
#include "game/combat/StrikeAreaTrail.h"
#include "game/fighter/HumanidController.h"
#include "game/fighter/Muscle.h"

namespace {
constexpr float kEffectMinSize = 0.4f, kEffectMaxSize = 1.4f, kEffectShapeRadius = 0.4f;
constexpr float kTrailStartWidth = 1.8f;
constexpr float kTrailEndAlpha = 0.25f;

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void StrikeArea::Fields(engine::FieldList<StrikeArea>& f) {
    using S = StrikeArea;
    f("shape", &S::shape)("id", &S::id)("priority", &S::priority)("radius", &S::radius)(
        "rectHalfExtents", &S::rectHalfExtents)("followThroughForceMulti", &S::followThroughForceMulti)(
        "psPrefab", &S::psPrefab)("trPrefab", &S::trPrefab)("blockEffectPrefab", &S::blockEffectPrefab)(
        "doneBlockEffect", &S::doneBlockEffect)("critHitEffectPrefab", &S::critHitEffectPrefab)(
        "isArmored", &S::isArmored)("armorColor", &S::armorColor)("useBloodColor", &S::useBloodColor)(
        "additionalForceMulti", &S::additionalForceMulti)("isChildOfController", &S::isChildOfController)(
        "limbsToIgnore", &S::limbsToIgnore);
}

// The test is not symmetric. An AB area accepts strikes meant for A or for B, but a strike marked
// AB does not match an area that is only A, nor an AB area.
bool StrikeArea::CompareStrikeIds(StrikeAreaId strikeDataId, StrikeAreaId strikeAreaId) {
    if (strikeAreaId == StrikeAreaId::AB) return strikeDataId == StrikeAreaId::A || strikeDataId == StrikeAreaId::B;
    return strikeDataId == strikeAreaId;
}

void StrikeArea::Setup(engine::Object& limb, float distanceFromMiddle) {
    engine::Transform& t = transform();
    const engine::Transform& l = limb.transform();
    // Half the given distance is used: 0.8 puts the area 0.4 along the limb's right axis.
    t.SetPositionAndRotation(l.position() + l.right() * distanceFromMiddle * 0.5f, l.rotation());
    t.SetParent(&limb.transform(), true);
}

// --- Start-up -------------------------------------------------------------------------------------

void StrikeArea::Start() { Resolve(); }

// Called from both Start and StartStrike, because a strike can begin before Start has run. The
// flag is set before the work, so an early return below is final and the effect is not
// instantiated twice.
void StrikeArea::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    engine::Object* parent = object().parent();
    // The search begins at the parent, so a body on the area's own object is not the one found.
    parentRigidBody = parent ? parent->GetComponentInParent<engine::Rigidbody>() : nullptr;
    if (isChildOfController) {
        controller = GetComponentInParent<HumanidController>();
        if (engine::Rigidbody* body = parentRigidBody.Get()) {
            std::string name = body->object().name;
            // Enum names can't hold spaces, so an object called "Right Forearm" is looked up as
            // "Right_Forearm". A name that matches no entry becomes Root, which SetAimAssist
            // treats as having no joint to drive.
            std::replace(name.begin(), name.end(), ' ', '_');
            aimAssistedLimb = engine::EnumFromString<HumanidTypes::Rbs>(name).value_or(HumanidTypes::Rbs::Root);
        }
    }
    const engine::Template* effect = psPrefab.Get();
    if (!effect) return;
    engine::Object* instance = object().world().Instantiate(*effect, &object());
    auto* system = instance->GetComponent<engine::ParticleSystem>();
    if (!system) {
        engine::LogError("StrikeArea", psPrefab.path(), ": the effect template has no ParticleSystem");
        return;
    }
    // The effect scales with the area: a radius of 0.5 gives particle sizes from 0.2 to 0.7 and a
    // shape radius of 0.2.
    system->startSize = engine::MinMaxFloat(kEffectMinSize * radius, kEffectMaxSize * radius);
    system->shapeRadius = kEffectShapeRadius * radius;
    engine::Color color = ControllerColor();
    color.a = 1;
    // Two equal keys hold the fighter's colour constant and opaque over the particle's life.
    system->colorOverLifetime.keys = {{0, color}, {1, color}};
    ps = system;
}

// --- Switching --------------------------------------------------------------------------------------

void StrikeArea::SetActive(bool active) {
    if (active) StartStrike();
    else StopStrike();
}

// Resolve has to come first, since the controller, the limb and the particle system used below are
// found there.
void StrikeArea::StartStrike() {
    Resolve();
    isActive = true;
    // An area that is not part of a fighter, such as one on a thrown weapon, keeps its own copy of
    // the strike. It may still be in use after the fighter has moved on to another strike.
    if (!isChildOfController) {
        const StrikeData* strike = GetActiveStrikeData();
        localStrikeData = strike ? std::optional<StrikeData>(*strike) : std::nullopt;
        useLocalStrikeData = true;
    } else if (HumanidController* fighter = controller.Get()) {
        const StrikeData* strike = fighter->GetActiveStrikeData();
        ControllerBase* closest = fighter->ClosestEnemyController();
        engine::Transform* head = fighter->EnemyKnockoutTranform();
        // Aim assist needs a strike that asks for it, an enemy that is not immune and a head to
        // aim at. If one is lacking, the limb's animation targets are left as they were.
        if (strike && strike->hasAimAssist && fighter->Enemy() && closest && !closest->aimAssistImmune && head)
            SetAimAssist(&object(), &head->object());
    }
    if (engine::ParticleSystem* effect = ps.Get()) effect->Play();
    CreateTrail();
}

void StrikeArea::CreateTrail() {
    const engine::Template* trail = trPrefab.Get();
    if (!trail) return;
    // The old trail has to go before tr is overwritten, since it sits at the scene root and
    // nothing else here refers to it.
    if (engine::TrailRenderer* old = tr.Get()) object().world().Destroy(&old->object());
    engine::Object* instance = object().world().Instantiate(*trail, nullptr, transform().position(), engine::Quat(1, 0, 0, 0));
    auto* renderer = instance->GetComponent<engine::TrailRenderer>();
    if (!renderer) {
        engine::LogError("StrikeArea", trPrefab.path(), ": the trail template has no TrailRenderer");
        object().world().Destroy(instance);
        return;
    }
    // A radius of 0.5 gives a start width of 0.9 and an end width of 0.45.
    renderer->startWidth = kTrailStartWidth * radius;
    renderer->endWidth = renderer->startWidth * 0.5f;
    renderer->startColor = engine::Color::Black();
    renderer->endColor = {0, 0, 0, kTrailEndAlpha};
    tr = renderer;
}

void StrikeArea::StopStrike() {
    isActive = false;
    if (isChildOfController) SetAimAssist(nullptr, nullptr);
    // Emptying these three lists lets the next activation strike, block and respond to the same
    // objects again.
    alreadyHitObjects.clear();
    blockEffectDone.clear();
    ignoreHitContoller.clear();
    if (engine::ParticleSystem* effect = ps.Get()) effect->Stop();
    engine::TrailRenderer* trail = tr.Get();
    // The area gives up its trail before handing it on, so OnDestroy can't cut short a fade that
    // is under way. A trail without a StrikeAreaTrail has nothing to fade it and is destroyed at
    // once.
    tr.Reset();
    if (!trail) return;
    if (auto* fade = trail->GetComponent<StrikeAreaTrail>()) fade->SetupKill(transform(), ControllerColor());
    else object().world().Destroy(&trail->object());
}

// Passing null for both objects switches the assist off, as StopStrike does.
void StrikeArea::SetAimAssist(engine::Object* from, engine::Object* target) {
    HumanidController* fighter = controller.Get();
    Muscle* drive = fighter ? fighter->muscle.Get() : nullptr;
    // Entry aimAssistedLimb - 1: a Root area (or a limb whose name is no limb) has no entry.
    int index = static_cast<int>(aimAssistedLimb) - 1;
    if (!drive || index < 0 || index >= static_cast<int>(drive->jointAnimData.size())) return;
    JointAnimData& entry = drive->jointAnimData[static_cast<size_t>(index)];
    entry.currentAngleToTransform = from;
    entry.targetTransform = target;
}

void StrikeArea::OnDestroy() {
    // A trail lives at the scene root; it must not outlive the area that lays it.
    if (engine::TrailRenderer* trail = tr.Get()) object().world().Destroy(&trail->object());
}

// --- Checks -------------------------------------------------------------------------------------------

const StrikeData* StrikeArea::GetActiveStrikeData() const {
    // The local copy wins once it exists. An area that found no strike to copy falls through to
    // whatever its fighter is doing now.
    if (useLocalStrikeData && localStrikeData) return &*localStrikeData;
    const HumanidController* fighter = controller.Get();
    return fighter ? fighter->GetActiveStrikeData() : nullptr;
}

void StrikeArea::Update() { CheckForStrikeHits(); }

// Without a list the area queries physics itself; with one it tests only the colliders given. An
// inactive area does neither.
void StrikeArea::CheckForStrikeHits(std::optional<ColliderList> passedInResults) {
    if (!isActive) return;
    // The trail is not a child of the area, so it has to be moved along by hand.
    if (engine::TrailRenderer* trail = tr.Get()) trail->transform().SetPosition(transform().position());
    if (passedInResults) {
        // The caller's list, for this check only; the check it runs inside keeps its own view.
        ColliderList outer = overlapResults;
        overlapResults = *passedInResults;
        for (const auto& entry : *passedInResults) {
            if (!isActive) break;
            if (engine::Collider* c = entry.Get()) ProcessOverlapedCollider(*c);
        }
        overlapResults = outer;
        return;
    }
    int count = Query();
    if (count == 0) return;
    // The view is published before the loop so that responses can see everything met by this
    // check, as Shield::AnswersStrike does.
    overlapResults = ColliderList(ownResults_.data(), static_cast<size_t>(count));
    // A response may stop the strike, which ends the loop early. A nested check has to pass its
    // own list, because one without would refill ownResults_ while this loop is reading it.
    for (int n = 0; n < count && isActive; ++n)
        if (engine::Collider* c = ownResults_[static_cast<size_t>(n)].Get()) ProcessOverlapedCollider(*c);
    ownResults_.fill({});
    overlapResults = {};
}

int StrikeArea::Query() {
    auto* physics = object().world().GetSystem<engine::PhysicsWorld>();
    const HumanidController* fighter = controller.Get();
    // The layer mask belongs to the fighter, so an area without one finds nothing.
    if (!physics || !fighter) return 0;
    uint32_t mask = fighter->strikeLayerMask.value;
    int count = shape == StrikeAreaShape::rect
                    ? physics->OverlapBox(transform().position(), rectHalfExtents, transform().rotation(), queryScratch_,
                                          mask, engine::QueryTriggers::Ignore)
                    : physics->OverlapSphere(transform().position(), radius, queryScratch_, mask,
                                             engine::QueryTriggers::Ignore);
    // Raw pointers are turned into handles, so a collider destroyed by an earlier response in the
    // same check reads as null instead of dangling.
    for (int n = 0; n < count; ++n) ownResults_[static_cast<size_t>(n)] = queryScratch_[static_cast<size_t>(n)];
    queryScratch_.fill(nullptr);
    return count;
}

bool StrikeArea::AlreadyHit(const engine::Object& o) const {
    // The cast serves only to build a handle for comparison; the object is not changed.
    engine::Handle<engine::Object> h(const_cast<engine::Object*>(&o));
    return std::find(alreadyHitObjects.begin(), alreadyHitObjects.end(), h) != alreadyHitObjects.end();
}

// Returns true only when a response was invoked. Hits are remembered by object, so an object with
// several colliders is answered once per activation.
bool StrikeArea::ProcessOverlapedCollider(engine::Collider& collider) {
    engine::Object& struck = collider.object();
    if (AlreadyHit(struck)) return false;
    // Entries match the end of the name, so "Forearm" covers both "Left Forearm" and "Right
    // Forearm". An ignored limb is not recorded as hit.
    if (std::any_of(limbsToIgnore.begin(), limbsToIgnore.end(),
                    [&](const std::string& end) { return EndsWith(struck.name, end); }))
        return false;
    // Recorded before any further test: a collider that fails one is not looked at again this
    // activation, and a nested check never answers the same object twice.
    alreadyHitObjects.emplace_back(&struck);
    HitController* hc = struck.GetComponentInParent<HitController>();
    if (!hc || !hc->canBeHit) return false;
    if (std::find(ignoreHitContoller.begin(), ignoreHitContoller.end(), engine::Handle<HitController>(hc)) !=
        ignoreHitContoller.end())
        return false;
    if (const LimbArmor* armor = struck.GetComponent<LimbArmor>(); armor && armor->armorActive) return false;

    const StrikeData* strike = GetActiveStrikeData();
    // An area with no strike data still gets an answer, chosen as for a Normal attack.
    HitsManager::AttackType type = strike ? strike->attackType : HitsManager::AttackType::Normal;
    engine::Object* self = &hc->object();
    const OnHitResponseEvent* response = hc->GetOnHitResponse(struck.name, type);
    if (!response) response = hc->GetDefaultOnHitResponse();
    if (!response && HitsManager::i) {
        response = &HitsManager::i->globalDefaultOnHitResponse;
        // The holder changes together with the event: listeners without a target are called on
        // self, and the global response's methods live on the hit manager's object, not on the
        // victim.
        self = &HitsManager::i->object();
    }
    if (!response) return false;
    OnHitResponseEvent call = *response;  // a response may add entries to the table it came from
    call.Invoke(*self, *this, collider, *hc);
    return true;
}

void StrikeArea::AddToHit(const engine::Collider& collider) {
    if (!AlreadyHit(collider.object())) alreadyHitObjects.emplace_back(&collider.object());
}

void StrikeArea::AddToHitAndApplyForce(engine::Rigidbody& rb, float forceMulti) {
    float m = HitsManager::CalcTotalHitForceMulti(forceMulti, additionalForceMulti);
    // The body is recorded even when no push follows, so the return below still leaves it marked
    // as hit.
    if (!AlreadyHit(rb.object())) alreadyHitObjects.emplace_back(&rb.object());
    const StrikeData* strike = GetActiveStrikeData();
    const HumanidController* fighter = controller.Get();
    const StrikeData* own = fighter ? fighter->GetActiveStrikeData() : nullptr;
    if (!strike || !own) return;
    // The direction comes from the area's active strike and the size from the fighter's current
    // one. These can differ for an area that keeps a local copy, and both must exist.
    rb.AddForce(engine::Vec3(FacingDirection(strike->strikeVector) * m * own->strikeForce, 0), engine::ForceMode::Impulse);
}

// A zero vector stays zero instead of being divided by its length. For a fighter facing left, (3,
// 4) becomes (-0.6, 0.8).
engine::Vec2 StrikeArea::FacingDirection(engine::Vec2 vector) const {
    float length = glm::length(vector);
    engine::Vec2 v = length > 0 ? vector / length : engine::Vec2(0);
    if (FacesLeft()) v.x = -v.x;
    return v;
}

engine::Color StrikeArea::ControllerColor() const {
    const HumanidController* fighter = controller.Get();
    return fighter ? fighter->color : engine::Color::White();
}

// Without a fighter the area counts as facing right, so its strike vector is not mirrored.
bool StrikeArea::FacesLeft() const {
    const HumanidController* fighter = controller.Get();
    return fighter && !fighter->facingRight;
}
