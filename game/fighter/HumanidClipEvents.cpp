// The methods the fighter's clips call by name (the forces they start live with the forces):
// states the AI and walking read, the lead, the dash effect, sounds, eyes and weapons.
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/fighter/HumanidController.h"
#include "game/seams/Guns.h"
#include "game/seams/ThrowingKnives.h"

namespace {
constexpr float kDashEffectTurn = 90;  // degrees about the view axis

template <class E>
bool InEnum(int value) {
    for (const auto& entry : engine::EnumNames<E>::names)
        if (static_cast<int>(entry.value) == value) return true;
    return false;
}
}  // namespace

void HumanidController::ButtonMethods(engine::MethodList<HumanidController>& m) {
    using H = HumanidController;
    m("StartStrike", &H::StartStrike)("StopStrike", &H::StopStrike)("SetAnimIsCancelable", &H::SetAnimIsCancelable)(
        "ResetOffenseDoubleDown", &H::ResetOffenseDoubleDown)("SetActionState", &H::SetActionState)(
        "SetMovementState", &H::SetMovementState)("SetMovementForcesEnabled", &H::SetMovementForcesEnabled)(
        "SetPreventPass", &H::SetPreventPass)("SetCanSetLead", &H::SetCanSetLead)("DoDashEffect", &H::DoDashEffect)(
        "PlayAnimationSound", &H::PlayAnimationSound)("DoBlink", &H::DoBlink)("DoSquint", &H::DoSquint)(
        "ThrowKnife", &H::ThrowKnife)("ShootGun", &H::ShootGun)("AimGun", &H::AimGun)(
        "TestAnimEventFunction", &H::TestAnimEventFunction);
}

void HumanidController::ResetOffenseDoubleDown() { previousOffenseDouble = false; }

void HumanidController::SetActionState(int value) {
    if (InEnum<ActionStates>(value)) actionState = static_cast<ActionStates>(value);
}

void HumanidController::SetMovementState(int value) {
    if (InEnum<MovementStates>(value)) movementState = static_cast<MovementStates>(value);
}

void HumanidController::SetMovementForcesEnabled(int value) { movementForcesEnabled = value != 0; }
void HumanidController::SetPreventPass(int value) { preventPass = value != 0; }
void HumanidController::SetCanSetLead(int value) { canSetLead = value == 1; }

void HumanidController::DoDashEffect(int forward) {
    const engine::Template* effect = dashEffectPrefab.Get();
    const engine::Rigidbody* body = root.Get();
    if (!effect || !body) return;
    engine::Object* parent = GameManager::i ? GameManager::i->particlesParent.Get() : nullptr;
    engine::Object* dust = object().world().Instantiate(*effect, parent, body->position(), engine::Quat(1, 0, 0, 0));
    // The turns are those of a fighter facing right; one facing left dashes the other way, so
    // its effect is turned the other way too, or the streaks would trail ahead of it.
    float turn = forward == 1 ? -kDashEffectTurn : kDashEffectTurn;
    if (!facingRight) turn = -turn;
    dust->transform().SetLocalEulerAngles({0, 0, turn});
}

void HumanidController::PlayAnimationSound(const std::string& soundGroup) {
    if (isKnockedOut) return;
    if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) audio->Play(soundGroup, 1);
}

void HumanidController::DoBlink() {
    if (Eyes* e = eyes.Get()) e->ForceBothBlink();
}

void HumanidController::DoSquint() {
    if (Eyes* e = eyes.Get()) e->ForceBothSquint();
}

void HumanidController::ThrowKnife(int stage) {
    if (!isKnockedOut && ThrowingKnives::HasThrowingKnife(*this)) ThrowingKnives::Throw(*this, stage);
}

void HumanidController::ShootGun() {
    if (isKnockedOut || !Guns::HasGun(*this)) return;
    if (teamMemberIndex == 0) Guns::Shoot(*this);
    else Guns::QueueShoot(*this, teamMemberIndex);
}

void HumanidController::AimGun(int value) {
    if (isKnockedOut || !Guns::HasGun(*this)) return;
    Guns::SetAimAtEnemyHead(*this, value != 0);
    if (value == 0) Guns::ResetGunAim(*this);
}

void HumanidController::TestAnimEventFunction(engine::Object*) {}
