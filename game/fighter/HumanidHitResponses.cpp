// The fighter's answers to landed strikes, bound by name in its template's hit table: a clean
// head hit knocks out, a strong arm hit breaks the guard, a weaker one is blocked, and two
// left-forearm strikes that clash break the victim's guard. Also the damage look: punches in
// the face swell the eyes and swap the head to more battered sheets.
#include <array>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "game/combat/CombatManager.h"
#include "game/combat/HitController.h"
#include "game/combat/HitsManager.h"
#include "game/combat/Shield.h"
#include "game/combat/StrikeArea.h"
#include "game/core/LoadedLevelManager.h"
#include "game/core/TimeManager.h"
#include "game/core/Utils.h"
#include "game/fighter/HumanidController.h"
#include "game/levels/CameraManager.h"
#include "game/seams/Equipment.h"
#include "game/fighter/SpriteSwaper.h"

namespace {
using Rbs = HumanidController::Rbs;
// Shares of the blocked impact multiplier given to each limb body. With the fallback of 0.5, a
// strong hit gives 0.125 to each of four arm bodies and a weak one 0.25 to each of two, so both
// add up to 0.5.
constexpr float kStrongBlockShare = 0.25f, kBlockShare = 0.5f;
constexpr float kBatKnockoutVolume = 1, kBatBlockVolume = 0.75f;
constexpr int kHeadSheetChance = 33;

engine::Color Darkened(engine::Color c) { return engine::Lerp(c, engine::Color::Black(), 0.5f); }

// Read at each hit, so a changed manager value takes effect at once; without a manager the
// multiplier is 0.5.
float BlockedImpactForceMulti() {
    const HitsManager* manager = HitsManager::i.Get();
    return manager ? manager->defaultBlockedImpactForceMulti : 0.5f;
}

// Looks at the area's direct parent only, not further up. The responses use it to ask whether the
// strike came from a Bat or a ThrownKnife; null means it did not.
template <class T>
T* OnAreaParent(const StrikeArea& area) {
    engine::Object* parent = area.object().parent();
    return parent ? parent->GetComponent<T>() : nullptr;
}

/// The first strike area on the limb or below it, when it is on.
StrikeArea* ActiveAreaOn(const engine::Object* limb) {
    // Only the first area found counts: if that one is off the result is null, even when another
    // area further down is on.
    StrikeArea* area = limb ? limb->GetComponentInChildren<StrikeArea>() : nullptr;
    return area && area->isActive ? area : nullptr;
}
}  // namespace

// The strings are the lookup keys, so a renamed method must keep its old string or the hit tables
// that use it must change too.
void HumanidController::RegisterHitResponses() {
    HitResponseMethods::Register<HumanidController>("OnHeadHitResponse", &HumanidController::OnHeadHitResponse);
    HitResponseMethods::Register<HumanidController>("OnArmStrongHitResponse", &HumanidController::OnArmStrongHitResponse);
    HitResponseMethods::Register<HumanidController>("OnArmWeakNormalHitResponse",
                                                    &HumanidController::OnArmWeakNormalHitResponse);
    HitResponseMethods::Register<HumanidController>("OnForearmNormal", &HumanidController::OnForearmNormal);
}

void HumanidController::OnHeadHitResponse(StrikeArea& strikeArea, engine::Collider& collider,
                                          HitController& hitController) {
    // A trade: the victim's own head strike, when on, is tested against the attacker at once,
    // so two head strikes that meet knock both fighters out in the same frame.
    if (StrikeArea* headArea = ActiveAreaOn(&collider.object()))
        if (engine::Collider* attacker = strikeArea.GetComponentInParent<engine::Collider>()) {
            // CheckForStrikeHits takes a list of colliders, so the single attacker is wrapped in
            // an array of one.
            std::array<engine::Handle<engine::Collider>, 1> candidate{attacker};
            headArea->CheckForStrikeHits(StrikeArea::ColliderList(candidate));
        }
    // Closed to further hits before the knockout starts, and after the trade above has been
    // tested.
    hitController.canBeHit = false;
    KnockedOut();
    if (Eyes* e = eyes.Get()) e->EyesPunched(&strikeArea.transform());
    const CombatManager* combat = CombatManager::i.Get();
    // The torso is pushed here and the struck collider further down, each with its own multiplier.
    // Without a CombatManager both multipliers are 0.
    if (engine::Rigidbody* torso = Body(Rbs::Torso))
        HitsManager::ApplyHitForce(strikeArea, *torso, combat ? combat->knockedOutTorsoLimbForceMulti : 0, false);
    // The blood flag wins over armour: an area with both set shows the victim's colour at half
    // brightness. With neither set, the effect takes the colour of the strike's controller.
    engine::Color effectColor = strikeArea.useBloodColor ? Darkened(color)
                                : strikeArea.isArmored   ? strikeArea.armorColor
                                                         : strikeArea.ControllerColor();
    HitsManager::DoHitScreenShake(strikeArea);
    if (CameraManager* camera = CameraManager::i.Get()) camera->DoZoom();
    if (TimeManager* time = TimeManager::i.Get()) {
        const LoadedLevelManager* registry = LoadedLevelManager::I();
        // The multiplier is 1 once the whole team is down. While a teammate still stands, or when
        // there is no level manager to ask, the partial knockdown value is used.
        float multi = registry && registry->IsTeamKnocked(team) ? 1.f : time->partialTeamKnockSlowdownMulti;
        time->KnockoutSlowDown(multi, true);
    }
    if (Bat* bat = OnAreaParent<Bat>(strikeArea)) bat->Hit(&collider, kBatKnockoutVolume);
    HitsManager::ApplyHitForce(strikeArea, collider, combat ? combat->knockoutForceMulti : 0, true);
    const HumanidController* attacker = strikeArea.controller.Get();
    const StrikeData* strike = attacker ? attacker->GetActiveStrikeData() : nullptr;
    // Follow-through: the attacker's own limb is driven on along the strike's direction, turned to
    // its facing. It needs both a limb body and an active strike; z stays 0 to keep the push in
    // the plane.
    if (engine::Rigidbody* limb = strikeArea.parentRigidBody.Get(); limb && strike) {
        engine::Vec2 push = strikeArea.FacingDirection(strike->strikeVector) * strike->strikeForce *
                            strikeArea.followThroughForceMulti;
        limb->AddForce(engine::Vec3(push, 0), engine::ForceMode::Impulse);
    }
    // A knife stays in the head and ends the response here, so the hit effect and the "Knockout"
    // sound below are skipped. A collider that is not a sphere reaches Stick as null.
    if (ThrownKnife* knife = OnAreaParent<ThrownKnife>(strikeArea)) {
        knife->Stick(dynamic_cast<engine::SphereCollider*>(&collider), Darkened(color));
        return;
    }
    // Any tag other than "Player1" gives the right side.
    HitsManager::EffectDirection side =
        object().tag == "Player1" ? HitsManager::EffectDirection::Left : HitsManager::EffectDirection::Right;
    HitsManager::DoOnHitEffect(strikeArea, collider, strikeArea.critHitEffectPrefab.Get(), side, effectColor);
    HitsManager::CalculateAndPlayHitSound(strikeArea, "Knockout", 1);
}

void HumanidController::OnArmStrongHitResponse(StrikeArea& strikeArea, engine::Collider& collider,
                                               HitController& hitController) {
    // When the shield answers, nothing else in this response runs: no limp limbs, block effect,
    // sound, knife bounce or bat hit.
    if (Shield::AnswersStrike(*this, strikeArea)) return;
    float multi = BlockedImpactForceMulti() * kStrongBlockShare;
    // Both arms go limp whichever one was struck, which is what opens the guard. A limb without a
    // body is still passed to StartLimpLimb but gets no force.
    for (auto [arm, forearm] : {std::pair{Rbs::Left_Arm, Rbs::Left_Forearm}, std::pair{Rbs::Right_Arm, Rbs::Right_Forearm}}) {
        StartLimpLimb(static_cast<int>(arm));
        StartLimpLimb(static_cast<int>(forearm));
        for (Rbs limb : {arm, forearm})
            if (engine::Rigidbody* body = Body(limb)) strikeArea.AddToHitAndApplyForce(*body, multi);
    }
    if (Body(Rbs::Left_Hand)) StartLimpLimb(static_cast<int>(Rbs::Left_Hand));
    HitsManager::DoBlockEffectOnce(strikeArea, collider, hitController, strikeArea.blockEffectPrefab.Get(), color);
    HitsManager::CalculateAndPlayHitSound(strikeArea, "Breaker", 1);
    if (ThrownKnife* knife = OnAreaParent<ThrownKnife>(strikeArea)) knife->Bounce(&collider);
    if (Bat* bat = OnAreaParent<Bat>(strikeArea)) bat->Hit(&collider, kBatBlockVolume);
}

// Unlike the strong response, this one leaves the drive of the limbs on and pushes only the struck
// side, so the guard holds.
void HumanidController::OnArmWeakNormalHitResponse(StrikeArea& strikeArea, engine::Collider& collider,
                                                   HitController& hitController) {
    if (Shield::AnswersStrike(*this, strikeArea)) return;
    // The effect takes the colour of the fighter above the struck collider, or white when there is
    // none.
    const ControllerBase* struck = collider.object().GetComponentInParent<ControllerBase>();
    HitsManager::DoBlockEffectOnce(strikeArea, collider, hitController, strikeArea.blockEffectPrefab.Get(),
                                   struck ? struck->Color() : engine::Color::White());
    HitsManager::CalculateAndPlayHitSound(strikeArea, "Strike", 1);
    float multi = BlockedImpactForceMulti() * kBlockShare;
    // The side is read from the object's name, and case matters: "Left Forearm" pushes the left
    // arm and forearm, while a name without "Left" counts as the right side.
    bool left = collider.object().name.find("Left") != std::string::npos;
    for (Rbs limb : left ? std::array{Rbs::Left_Arm, Rbs::Left_Forearm} : std::array{Rbs::Right_Arm, Rbs::Right_Forearm})
        if (engine::Rigidbody* body = Body(limb)) strikeArea.AddToHitAndApplyForce(*body, multi);
}

void HumanidController::OnForearmNormal(StrikeArea& strikeArea, engine::Collider& collider,
                                        HitController& hitController) {
    const engine::Rigidbody* attackingLimb = strikeArea.parentRigidBody.Get();
    const engine::Rigidbody* guard = Body(Rbs::Left_Forearm);
    // A clash needs the attacking limb to be the left forearm and the victim's own left forearm to
    // have its strike area on. The struck collider is not part of the test, so it may be another
    // limb.
    bool clash = attackingLimb && attackingLimb->object().name == "Left Forearm" && guard &&
                 ActiveAreaOn(&guard->object());
    if (clash) OnArmStrongHitResponse(strikeArea, collider, hitController);
    else if (HitsManager* manager = HitsManager::i.Get()) manager->OnGlobalDefaultHitResponse(strikeArea, collider, hitController);
}

// --- Damage look --------------------------------------------------------------------------------------

void HumanidController::IncreaseGraphicalDamage() {
    // Both levels are read once, before any change, and the last test uses these old values. With
    // eyes at 2 and head at 1, the branch raises the head to 2 and the final test, 2 + 1 == 3,
    // raises it again to 3.
    Eyes* e = eyes.Get();
    int a = e ? e->damage[0] + e->damage[1] : 0;
    int h = headDamage;
    if (a < 2) {
        if (h > 1) {
            if (e) e->IncreaseDamageLevel();
        } else if (Quor::Utils::PercentChanceTo(kHeadSheetChance)) {
            IncreaseHeadDamage();
        } else if (e) {
            e->IncreaseDamageLevel();
        }
    } else if (h <= 1) {
        headDamage = h + 1;
        SetHeadDamage();
    }
    if (a + h == 3) IncreaseHeadDamage();
}

void HumanidController::IncreaseHeadDamage() {
    ++headDamage;
    SetHeadDamage();
}

void HumanidController::SetHeadDamage() {
    // Level 0 is sheet "Head0" whatever the base; higher levels are offset by it. With a base of
    // 3, level 2 gives "Head5".
    int sheet = headDamage == 0 ? 0 : headDamage + headDamageResourceBase;
    engine::Object* sprite = object().FindChild("Head/Sprite");
    if (auto* swapper = sprite ? sprite->GetComponent<SpriteSwaper>() : nullptr)
        swapper->SpriteSheetName = "Head" + std::to_string(sheet);
}

void HumanidController::ResetHeadDamage() {
    // Only the head level is cleared; the eyes keep theirs.
    headDamage = 0;
    SetHeadDamage();
}
