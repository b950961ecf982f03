/*
 * Keeps a helmet's hit points in step with its sprite, its collider, the pieces it has thrown and
 * the radius of the head's strike area. init finds the head's parts and ends by enabling the
 * armor; OnHit then spends points, and LateUpdate completes a break that OnHit only flagged.
 * MoveToSpawn brings the pieces back and enables the armor again. The number of lost points,
 * initialHitPoints - hitPoints, selects both the sprite and the stages already thrown, so
 * hitPoints has to change before either is worked out.
 */
#include "game/combat/Armor.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/combat/CombatManager.h"
#include "game/combat/HitsManager.h"
#include "game/combat/LimbArmor.h"
#include "game/combat/Shield.h"
#include "game/combat/StrikeArea.h"
#include "game/core/TimeManager.h"
#include "game/fighter/HumanidController.h"
#include "game/levels/CameraManager.h"
#include "game/seams/Equipment.h"

namespace {
constexpr float kBulletVolume = 2;
}

void Armor::Fields(engine::FieldList<Armor>& f) {
    f.Inherit<FragmentedAttachment>();
    f("initialHitPoints", &Armor::initialHitPoints)("facingSide", &Armor::facingSide)(
        "armorStrikeAreaRadius", &Armor::armorStrikeAreaRadius)("slowdownMulti", &Armor::slowdownMulti)(
        "sprites", &Armor::sprites)("fragmentStages", &Armor::fragmentStages);
}

void Armor::RegisterHitResponses() { HitResponseMethods::Register<Armor>("OnHit", &Armor::OnHit); }

// Ties the two lists to the hit points: a helmet with 2 points needs at least 2 sprites and
// exactly 2 fragment stages. A stage of 0 pieces is allowed.
void Armor::CheckAuthored(engine::ReadContext& ctx) const {
    // The path step is opened only on failure and lasts until the lambda returns, so the message
    // is reported under the field at fault.
    auto expect = [&](const char* field, bool ok, const std::string& what) {
        if (ok) return;
        engine::PathStep step(ctx, field);
        ctx.Fail(what);
    };
    expect("initialHitPoints", initialHitPoints >= 1, "expected at least 1 hit point");
    expect("sprites", static_cast<int>(sprites.size()) >= initialHitPoints,
           "expected a damage sprite for every hit point (" + std::to_string(initialHitPoints) + ")");
    expect("fragmentStages", static_cast<int>(fragmentStages.size()) == initialHitPoints,
           "expected one stage per hit point (" + std::to_string(initialHitPoints) + ")");
    expect("fragmentStages", std::all_of(fragmentStages.begin(), fragmentStages.end(), [](int n) { return n >= 0; }),
           "expected no stage below 0 pieces");
    expect("spawnMoveTimeMulti", spawnMoveTimeMulti >= 0 && spawnMoveTimeMulti <= 1,
           "expected 0..1: the pieces must be home by the end of the walk to spawn");
}

engine::Collider* Armor::Collider() const { return GetComponent<engine::SphereCollider>(); }

// Needs a parent object, the head, and does nothing without one. The marker, sprite and strike
// area must be found before EnableArmor at the end, which writes to all three.
void Armor::init(HumanidTypes::FacingSide) {
    engine::Object* head = object().parent();
    if (!head) return;
    limbArmor = head->GetComponent<LimbArmor>() ? head->GetComponent<LimbArmor>() : head->AddComponent<LimbArmor>();
    AppendHitResponses();
    sprite = object().FindChild("Sprite");
    if (StrikeArea* area = head->GetComponentInChildren<StrikeArea>(true)) {
        // The bare head's radius is saved here, before EnableArmor overwrites it, so that
        // DisableArmor can put it back.
        parentStrikeArea = area;
        parentStrikeAreaInitialRadius = area->radius;
        area->armorColor = armorHitEffectColor;
    }
    float scale = transform().localScale().x;
    // The authored radius is meant for baseScale. At a base of 1.1, a helmet scaled to 2.2 doubles
    // its radius. The result replaces the field, so each further run would build on the scaled
    // value; the test for above 0 keeps the division valid.
    if (scale != baseScale && baseScale > 0) armorStrikeAreaRadius *= scale / baseScale;
    InitFragments();
    int thrown = std::accumulate(fragmentStages.begin(), fragmentStages.end(), 0);
    if (thrown > static_cast<int>(fragments.size()))
        engine::LogError("Armor", object().Path(), ": fragmentStages throw ", thrown, " pieces but only ",
                         fragments.size(), " are under Fragments; the stages are cut to the pieces there are");
    EnableArmor();
}

void Armor::SetupFacing(HumanidTypes::FacingSide side) {
    bool left = side == HumanidTypes::FacingSide::Left;
    engine::Transform* first = transform().GetChild(0);
    if (first) {
        if (auto* r = first->object().GetComponent<engine::SpriteRenderer>()) r->flipX = left;
        engine::Vec3 p = first->localPosition();
        // Taking the absolute value first makes the result depend on the side alone, so repeating
        // the call for the same side does not mirror the child back.
        p.x = left ? -std::abs(p.x) : std::abs(p.x);
        first->SetLocalPosition(p);
    }
    object().layer = engine::Layers::NameToLayer(left ? "Physics 2" : "Physics 1");
    SetupFragmentsFacing(side);
}

// Restores the full state, whatever the points were before. The points are set first because the
// sprite is chosen from them.
void Armor::EnableArmor() {
    hitPoints = initialHitPoints;
    SetSpriteForHitPoints();
    if (LimbArmor* marker = limbArmor.Get()) marker->armorActive = true;
    if (engine::Object* s = sprite.Get()) s->SetActive(true);
    if (engine::Collider* c = Collider()) c->SetTrigger(false);
    if (StrikeArea* area = parentStrikeArea.Get()) {
        area->radius = armorStrikeAreaRadius;
        area->isArmored = true;
    }
}

// Undoes EnableArmor except for hitPoints, which stays as it is: after a break it remains 0, so
// OnHit ignores the helmet until it is enabled again.
void Armor::DisableArmor() {
    if (LimbArmor* marker = limbArmor.Get()) marker->armorActive = false;
    if (engine::Object* s = sprite.Get()) s->SetActive(false);
    if (engine::Collider* c = Collider()) c->SetTrigger(true);
    if (StrikeArea* area = parentStrikeArea.Get()) {
        area->radius = parentStrikeAreaInitialRadius;
        area->isArmored = false;
    }
}

void Armor::SetSpriteForHitPoints() {
    engine::Object* s = sprite.Get();
    auto* renderer = s ? s->GetComponent<engine::SpriteRenderer>() : nullptr;
    // With 2 initial points and 1 left, lost is 1 and sprites[1] is shown. The floor of 0 keeps a
    // negative difference from turning into a huge unsigned index.
    size_t lost = static_cast<size_t>(std::max(0, initialHitPoints - hitPoints));
    if (renderer && !sprites.empty()) renderer->sprite = sprites[std::min(lost, sprites.size() - 1)];
}

// For stages {3, 4} this gives 0 for stage 0, 3 for stage 1 and 7 for stage 2. The clamp keeps the
// sum inside the list for other arguments.
int Armor::GetFragmentCountFromPreviousStages(int fragmentStage) const {
    int end = std::clamp(fragmentStage, 0, static_cast<int>(fragmentStages.size()));
    return std::accumulate(fragmentStages.begin(), fragmentStages.begin() + end, 0);
}

// Expects hitPoints to be lowered already. With 2 initial points and stages {3, 4}, the first hit
// leaves 1 point and throws stage 0, pieces 0 to 2; the second leaves 0 and throws stage 1, 4
// pieces from index 3. With no point lost the stage is -1 and nothing is thrown.
void Armor::EjectFragmentsInThisStage(StrikeArea& strikeAreaHitBy) {
    int stage = initialHitPoints - hitPoints - 1;
    if (stage < 0 || stage >= static_cast<int>(fragmentStages.size())) return;
    ThrowFragments(static_cast<size_t>(GetFragmentCountFromPreviousStages(stage)),
                   static_cast<size_t>(fragmentStages[stage]), strikeAreaHitBy);
}

void Armor::OnHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController) {
    // The flag stays set until LateUpdate, so further hits in the frame of the break have no
    // effect.
    if (wasDestroyedThisFrame || hitPoints <= 0) return;
    const auto* wearer = hitController.GetComponent<HumanidController>();
    // A strike answered by the shield leaves before a point is spent or the head is listed as hit.
    if (wearer && Shield::AnswersStrike(*wearer, strikeArea)) return;
    if (engine::Object* head = object().parent()) strikeArea.alreadyHitObjects.emplace_back(head);
    --hitPoints;
    engine::Color color = EffectColor(strikeArea);
    const HumanidController* attacker = strikeArea.controller.Get();
    auto side = attacker && attacker->object().tag == "Player1" ? HitsManager::EffectDirection::Right
                                                                 : HitsManager::EffectDirection::Left;
    HitsManager::DoOnHitEffect(strikeArea, collider, armorBreakEffectPrefab.Get(), side, color);
    if (hitPoints <= 0) {
        // Only flags the break. Sprite, collider and strike area stay as they are until
        // LateUpdate, which also throws the last stage; the other branch throws its stage at once.
        wasDestroyedThisFrame = true;
        strikeAreaDestroyedBy = &strikeArea;
        HitsManager::CalculateAndPlayHitSound(strikeArea, "Knockout", 1);
        HitsManager::CalculateAndPlayHitSound(strikeArea, "Armor Break", 1);
    } else {
        SetSpriteForHitPoints();
        HitsManager::CalculateAndPlayHitSound(strikeArea, "Armor Damage", 1);
        HitsManager::CalculateAndPlayHitSound(strikeArea, "Strike", 1);
        EjectFragmentsInThisStage(strikeArea);
    }
    // rfind with position 0 matches only at the start, so "Bullet 2" counts and "Big Bullet" does
    // not.
    if (strikeArea.object().name.rfind("Bullet", 0) == 0)
        if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) audio->Play("Metal Bat Impact", kBulletVolume);
    HitsManager::DoHitScreenShake(strikeArea);
    if (CameraManager* camera = CameraManager::i.Get()) camera->DoZoom();
    HitsManager::CalculateAndPlayHitSound(strikeArea, "Knockout", 1);
    if (TimeManager* time = TimeManager::i.Get()) time->KnockoutSlowDown(slowdownMulti, false);
    const CombatManager* combat = CombatManager::i.Get();
    // Without a combat manager the multiplier is 0.
    HitsManager::ApplyHitForce(strikeArea, collider, combat ? combat->armorHitForceMulti : 0, false);
    if (wearer)
        if (engine::Rigidbody* root = LimbBody(*wearer, HumanidTypes::Rbs::Root))
            HitsManager::ApplyHitForce(strikeArea, *root, combat ? combat->armorHitRootForceMulti : 0, false);
    const StrikeData* strike = attacker ? attacker->GetActiveStrikeData() : nullptr;
    if (engine::Rigidbody* limb = strikeArea.parentRigidBody.Get(); limb && strike) {
        // Pushes the attacker's own limb onward along its strike. Without an attacker or an active
        // strike there is no vector to use, and the push is skipped.
        engine::Vec2 push = strikeArea.FacingDirection(strike->strikeVector) * strike->strikeForce *
                            strikeArea.followThroughForceMulti;
        limb->AddForce(engine::Vec3(push, 0), engine::ForceMode::Impulse);
    }
    strikeArea.ignoreHitContoller.emplace_back(&hitController);
    engine::Object* areaParent = strikeArea.object().parent();
    if (auto* knife = areaParent ? areaParent->GetComponent<ThrownKnife>() : nullptr) knife->Bounce(&collider);
}

// Runs the base update before the break is carried out. At a break hitPoints is 0, so the stage
// thrown is the last one; if the strike area is gone by then, that stage is not thrown.
void Armor::LateUpdate() {
    FragmentedAttachment::LateUpdate();
    if (wasDestroyedThisFrame) {
        wasDestroyedThisFrame = false;
        DisableArmor();
        movePercentTween.Kill();
        if (StrikeArea* by = strikeAreaDestroyedBy.Get()) EjectFragmentsInThisStage(*by);
        strikeAreaDestroyedBy = {};
    }
    // Passes on how many pieces are off the helmet: with stages {3, 4} and 1 of 2 points left, 3.
    StepReturnFlight(static_cast<size_t>(GetFragmentCountFromPreviousStages(initialHitPoints - hitPoints)));
}

void Armor::ResetForSetupRound() { FreezeFragments(); }

void Armor::MoveToSpawn(float moveToSpawnTime) {
    movePercent = 0;
    // Zero means that no piece was thrown, either because no point was lost or because the lost
    // stages hold 0 pieces. There is nothing to fly back, so the helmet is made whole at once.
    if (GetFragmentCountFromPreviousStages(initialHitPoints - hitPoints) == 0) {
        EnableArmor();
        DisableFragments();
        return;
    }
    // The callback runs later, when the armor may already be destroyed, so it holds a handle and
    // checks it instead of keeping a bare pointer. Until it runs, hitPoints stays lowered and
    // LateUpdate goes on counting the thrown pieces as missing.
    engine::Handle<Armor> self(this);
    StartReturnFlight(ReturnFlightSeconds(moveToSpawnTime), [self] {
        if (Armor* a = self.Get()) {
            a->movePercent = 0;
            a->EnableArmor();
            a->DisableFragments();
        }
    });
}
