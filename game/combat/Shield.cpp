/*
 * Swaps the forearm's collider for a shield box and answers the strikes that meet it. Wood breaks
 * in two steps: the strong-hit response plays the effects and sets a flag, then LateUpdate
 * disables the shield and throws its pieces. MoveToSpawn later flies the pieces home and makes the
 * shield solid again. The box's trigger flag is the record of whole or broken, so whatever changes
 * it also changes what IsWhole and AnswersStrike report.
 */
#include "game/combat/Shield.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/combat/HitsManager.h"
#include "game/combat/StrikeArea.h"
#include "game/core/TimeManager.h"
#include "game/fighter/HumanidController.h"
#include "game/levels/CameraManager.h"
#include "game/seams/Equipment.h"

namespace {
constexpr float kStrongHitSlowdown = 0.2f;

// Looks at the area's direct parent only, so a weapon is recognised when the strike area is its
// immediate child.
template <class T>
T* OnAreaParent(const StrikeArea& area) {
    engine::Object* parent = area.object().parent();
    return parent ? parent->GetComponent<T>() : nullptr;
}
}  // namespace

void Shield::Fields(engine::FieldList<Shield>& f) {
    f.Inherit<FragmentedAttachment>();
    f("isWood", &Shield::isWood);
}

void Shield::RegisterHitResponses() {
    HitResponseMethods::Register<Shield>("OnHit", &Shield::OnHit);
    HitResponseMethods::Register<Shield>("OnWoodStrongHit", &Shield::OnWoodStrongHit);
}

void Shield::CheckAuthored(engine::ReadContext& ctx) const {
    if (spawnMoveTimeMulti >= 0 && spawnMoveTimeMulti <= 1) return;
    engine::PathStep step(ctx, "spawnMoveTimeMulti");
    ctx.Fail("expected 0..1: the pieces must be home by the end of the walk to spawn");
}

// A shield without a box counts as not whole.
bool Shield::IsWhole() const {
    const engine::BoxCollider* box = Box();
    return box && !box->isTrigger();
}

// Relies on overlapResults, which is filled only while a check runs, so it has to be called from
// within a hit response. Outside one the list is empty and the answer is false.
bool Shield::AnswersStrike(const HumanidController& wearer, const StrikeArea& strikeArea) {
    const engine::Rigidbody* forearm = LimbBody(wearer, HumanidTypes::Rbs::Right_Forearm);
    const Shield* shield = forearm ? forearm->object().GetComponentInChildren<Shield>() : nullptr;
    const engine::BoxCollider* box = shield ? shield->Box() : nullptr;
    if (!box || box->isTrigger()) return false;
    for (const auto& met : strikeArea.overlapResults)
        if (met.Get() == box) return true;
    return false;
}

engine::Collider* Shield::ForearmCollider() const {
    engine::Object* arm = object().parent();
    return arm ? arm->GetComponent<engine::Collider>() : nullptr;
}

engine::Rigidbody* Shield::ForearmBody() const {
    engine::Object* arm = object().parent();
    return arm ? arm->GetComponent<engine::Rigidbody>() : nullptr;
}

void Shield::init(HumanidTypes::FacingSide) {
    controller = GetComponentInParent<HumanidController>();
    AppendHitResponses();
    sprite = object().FindChild("Sprite");
    // With the arm's own collider off, a strike meets the shield box instead of the arm behind it.
    // This holds for metal too, which returns two lines below because it has no pieces to prepare.
    if (engine::Collider* own = ForearmCollider()) own->SetEnabled(false);
    if (engine::Rigidbody* body = ForearmBody()) body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    if (!isWood) return;
    InitFragments();
    EnableShield();
}

void Shield::SetupFacing(HumanidTypes::FacingSide side) {
    bool left = side == HumanidTypes::FacingSide::Left;
    if (engine::Transform* first = transform().GetChild(0)) {
        if (auto* r = first->object().GetComponent<engine::SpriteRenderer>()) r->flipX = left;
        // The offset is built from its absolute value, so repeated calls agree: 0.3 becomes -0.3
        // facing left and stays there on a second call.
        engine::Vec3 p = first->localPosition();
        p.x = left ? -std::abs(p.x) : std::abs(p.x);
        first->SetLocalPosition(p);
    }
    object().layer = engine::Layers::NameToLayer(left ? "Physics 2" : "Physics 1");
    if (engine::BoxCollider* box = Box()) {
        // Set from the side, never toggled, so a second call leaves the box where it belongs.
        if (!centerRead_) authoredCenterX_ = box->center().x, centerRead_ = true;
        // The first call must see the centre unmirrored, because that value is kept as the
        // right-facing one. Only x is replaced; y and z stay as they are.
        engine::Vec3 c = box->center();
        c.x = left ? -authoredCenterX_ : authoredCenterX_;
        box->SetCenter(c);
    }
    if (isWood) SetupFragmentsFacing(side);
}

void Shield::EnableShield() {
    if (engine::Object* s = sprite.Get()) s->SetActive(true);
    if (engine::BoxCollider* box = Box()) box->SetTrigger(false);
    if (!isWood) return;
    if (engine::Collider* own = ForearmCollider()) own->SetEnabled(false);
    if (engine::Rigidbody* body = ForearmBody()) body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
}

// The box becomes a trigger instead of being switched off. Strike queries ignore triggers, so they
// pass it over and find the re-enabled forearm collider.
void Shield::DisableShield() {
    if (engine::Object* s = sprite.Get()) s->SetActive(false);
    if (engine::BoxCollider* box = Box()) box->SetTrigger(true);
    if (engine::Collider* own = ForearmCollider()) own->SetEnabled(true);
    if (engine::Rigidbody* body = ForearmBody()) body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
}

void Shield::OnHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController) {
    // For the rest of this activation the area skips colliders under this hit controller, so a
    // blocked swing does not go on to strike the body behind the shield. StopStrike clears the
    // list.
    strikeArea.ignoreHitContoller.emplace_back(&hitController);
    auto* audio = object().world().GetSystem<engine::AudioSystem>();
    // Bats and guns play at fixed volumes, while the limb path below scales its sounds by the
    // limb's speed.
    auto weaponBlock = [&](const engine::Template* effect, engine::Color color, bool bullet) {
        if (audio) {
            audio->Play("Strike", 0.5f);
            audio->Play("Armor Damage", 1);
            if (bullet) audio->Play("Metal Bat Impact", 1);
        }
        HitsManager::DoBlockEffectOnce(strikeArea, collider, hitController, effect, color);
    };
    // Wood skips this branch, so a bat or gun against it gets the limb sounds and the area's own
    // block effect.
    if (!isWood) {
        if (Bat* bat = OnAreaParent<Bat>(strikeArea))
            return weaponBlock(bat->hitMetalObjectEffect.Get(), bat->hitObjectEffectColor, false);
        if (Gun* gun = OnAreaParent<Gun>(strikeArea))
            return weaponBlock(gun->hitMetalObjectEffect.Get(), gun->hitObjectEffectColor, true);
    }
    HitsManager::CalculateAndPlayHitSound(strikeArea, "Strike", 1);
    if (isWood) HitsManager::CalculateAndPlayHitSound(strikeArea, "Wood Damage", 0.8f);
    else HitsManager::CalculateAndPlayHitSound(strikeArea, "Armor Damage", 0.3f);
    const ControllerBase* struck = collider.object().GetComponentInParent<ControllerBase>();
    HitsManager::DoBlockEffectOnce(strikeArea, collider, hitController, strikeArea.blockEffectPrefab.Get(),
                                   struck ? struck->Color() : engine::Color::White());
}

void Shield::OnWoodStrongHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController) {
    // The break is only noted here. The box stays solid until LateUpdate, so AnswersStrike still
    // recognises the shield for the remaining colliders of this check.
    wasDestroyedThisFrame = true;
    strikeAreaDestroyedBy = &strikeArea;
    // Player1 gives Right; another tag, or no attacker, gives Left. This is the reverse of
    // HitsManager::AttackerSideDirection, so the two can't be swapped for each other.
    const HumanidController* attacker = strikeArea.controller.Get();
    auto side = attacker && attacker->object().tag == "Player1" ? HitsManager::EffectDirection::Right
                                                                 : HitsManager::EffectDirection::Left;
    HitsManager::DoOnHitEffect(strikeArea, collider, armorBreakEffectPrefab.Get(), side, EffectColor(strikeArea));
    HitsManager::CalculateAndPlayHitSound(strikeArea, "Wood Break", 1);
    HitsManager::CalculateAndPlayHitSound(strikeArea, "Strike", 1);
    HitsManager::DoHitScreenShake(strikeArea);
    if (CameraManager* camera = CameraManager::i.Get()) camera->DoZoom();
    if (TimeManager* time = TimeManager::i.Get()) time->KnockoutSlowDown(kStrongHitSlowdown, false);
    strikeArea.ignoreHitContoller.emplace_back(&hitController);
    if (ThrownKnife* knife = OnAreaParent<ThrownKnife>(strikeArea)) knife->Bounce(&collider);
}

void Shield::LateUpdate() {
    FragmentedAttachment::LateUpdate();
    if (!isWood) return;
    if (wasDestroyedThisFrame) {
        // Cleared before the break is carried out, so one strong hit throws the pieces once. If
        // the striking area has been destroyed by now, the shield is still disabled but its pieces
        // are not thrown.
        wasDestroyedThisFrame = false;
        DisableShield();
        if (StrikeArea* by = strikeAreaDestroyedBy.Get()) ThrowFragments(0, fragments.size(), *by);
        strikeAreaDestroyedBy = {};
    }
    StepReturnFlight(fragments.size());
}

void Shield::ResetForSetupRound() {
    if (isWood) FreezeFragments();
}

void Shield::MoveToSpawn(float moveToSpawnTime) {
    if (!isWood) return;
    movePercent = 0;
    // A shield that never broke has no pieces to fly home, so it is simply set to its solid state.
    if (IsWhole()) {
        EnableShield();
        DisableFragments();
        return;
    }
    // The flight ends some time later, when the shield may be gone. The callback therefore holds a
    // handle and does nothing if it no longer resolves. The shield turns solid only at that point,
    // not when the flight starts.
    engine::Handle<Shield> self(this);
    StartReturnFlight(ReturnFlightSeconds(moveToSpawnTime), [self] {
        if (Shield* s = self.Get()) {
            s->movePercent = 0;
            s->EnableShield();
            s->DisableFragments();
        }
    });
}
