/*
 * Finds the answer to a hit by collider name and attack type, and offers two helpers for trying
 * the table out. Lookups return pointers into the component's own data, so a result must not be
 * kept across a change to entityHitResponses, which may move its elements. Null means that nothing
 * is listed, and the caller then asks for the default.
 */
#include "game/combat/HitController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/combat/HitsManager.h"

void HitController::Fields(engine::FieldList<HitController>& f) {
    f("canBeHit", &HitController::canBeHit)("entityHitResponses", &HitController::entityHitResponses)(
        "defaultOnHitResponse", &HitController::defaultOnHitResponse);
}

void HitController::Methods(engine::MethodList<HitController>& m) {
    m("AddHitResponse", &HitController::AddHitResponse)("GetInfo", &HitController::GetInfo);
}

// Taken once: listeners bound to the default after this point do not make GetDefaultOnHitResponse
// return it.
void HitController::Awake() { hasDefaultOnHitResponse = defaultOnHitResponse.HasListeners(); }

const OnHitResponseEvent* HitController::GetOnHitResponse(const std::string& name,
                                                          HitsManagerTypes::AttackType attackType) const {
    for (const EntityHitResponse& entry : entityHitResponses) {
        if (std::find(entry.names.begin(), entry.names.end(), name) == entry.names.end()) continue;
        for (const HitResponse& response : entry.hitResponses)
            if (std::find(response.attackTypes.begin(), response.attackTypes.end(), attackType) !=
                response.attackTypes.end())
                return &response.onHit;
    }
    return nullptr;
}

const OnHitResponseEvent* HitController::GetDefaultOnHitResponse() const {
    return hasDefaultOnHitResponse ? &defaultOnHitResponse : nullptr;
}

void HitController::AddHitResponse() {
    // Fills the shared handle if it is still empty, so the helper does not depend on the manager
    // having claimed it first.
    if (!HitsManager::i) HitsManager::i = object().world().FindObjectOfType<HitsManager>();
    HitsManager* manager = HitsManager::i.Get();
    if (!manager) {
        engine::LogWarning("HitController", object().Path(), ": no HitsManager for the test response");
        return;
    }
    HitResponse response;
    response.attackTypes = {HitsManager::AttackType::Normal};
    // The manager's own listeners, aimed at its object, so the test entry answers with the block.
    for (HitResponseListener listener : manager->globalDefaultOnHitResponse.listeners) {
        // The loop variable is a copy, so the manager's own list stays unbound.
        if (!listener.target.authored() && !listener.target.Get()) listener.target.Set(&manager->object());
        response.onHit.listeners.push_back(std::move(listener));
    }
    entityHitResponses.push_back({{"Test"}, {std::move(response)}});
}

void HitController::GetInfo() {
    // The order of the tests matters: back() and front() on an empty vector are undefined, so each
    // is reached only after its emptiness check.
    if (entityHitResponses.empty() || entityHitResponses.back().hitResponses.empty() ||
        !entityHitResponses.back().hitResponses.front().onHit.HasListeners()) {
        engine::LogInfo("HitController", object().Path(), ": no bound response in the last entry");
        return;
    }
    const HitResponseListener& first = entityHitResponses.back().hitResponses.front().onHit.listeners.front();
    // A listener without a target stands for this object, so its path is logged instead.
    const engine::Object* target = first.target.Get() ? first.target.Get() : &object();
    engine::LogInfo("HitController", target->Path());
    engine::LogInfo("HitController", first.method);
}
