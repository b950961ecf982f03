/*
 * Finds an object's animator and attachments once, then replays the round steps over the stored
 * handles, so attachments added after InitController are not reached until it runs again.
 */
#include "game/control/ControllerBase.h"

#include "engine/scene/Object.h"

void ControllerBase::Fields(engine::FieldList<ControllerBase>& f) {
    f("behaviourTree", &ControllerBase::behaviourTree)("color", &ControllerBase::color)(
        "startFacing", &ControllerBase::startFacing)("aimAssistImmune", &ControllerBase::aimAssistImmune)(
        "humanidType", &ControllerBase::humanidType)("excludeFromPreventPass", &ControllerBase::excludeFromPreventPass);
}

ControllerBase::InputMoveSets ControllerBase::InputMoveSet() {
    if (inputMoveSetHasBeenSet) return inputMoveSet;
    engine::Animator* a = animator.Get();
    if (!a) return inputMoveSet;
    inputMoveSetHasBeenSet = true;
    // The flag is already up here, so a missing controller or a name without "v2" also settles the
    // answer, and a controller swapped in later does not change it.
    if (a->runtimeController() && a->runtimeController()->name().find("v2") != std::string::npos)
        inputMoveSet = InputMoveSets::v2;
    return inputMoveSet;
}

void ControllerBase::InitController() {
    animator = GetComponent<engine::Animator>();
    // Emptied first so that a repeated call rebuilds the list instead of doubling it.
    activeAttachments.clear();
    for (IActiveAttachment* a : GetComponentsInChildren<IActiveAttachment>())
        if (auto* c = dynamic_cast<engine::Component*>(a)) activeAttachments.emplace_back(c);
    ForEachActiveAttachment([&](IActiveAttachment& a) { a.init(startFacing); });
    // These are not stored, so the round steps below skip them unless they are active attachments
    // too.
    for (IAttachmentInit* a : GetComponentsInChildren<IAttachmentInit>()) a->Init(startFacing);
}

void ControllerBase::ResetForSetupRound() {
    ForEachActiveAttachment([](IActiveAttachment& a) { a.ResetForSetupRound(); });
}

void ControllerBase::MoveToSpawn(float moveToSpawnTime) {
    ForEachActiveAttachment([&](IActiveAttachment& a) { a.MoveToSpawn(moveToSpawnTime); });
}
