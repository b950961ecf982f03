#pragma once
// What a landed strike does to a hittable entity: a table, authored on its template, from the
// struck collider's object name and the strike's attack type to a response. Found from a struck
// collider by searching the collider's object and its parents. An unlisted hit falls back to
// the default response, and the strike area falls back from there to the hit manager's block.
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/combat/HitsManagerTypes.h"
#include "game/combat/OnHitResponseEvent.h"

struct HitResponse {
    std::vector<HitsManagerTypes::AttackType> attackTypes;
    OnHitResponseEvent onHit;
    static void Fields(engine::FieldList<HitResponse>& f) {
        f("attackTypes", &HitResponse::attackTypes)("onHit", &HitResponse::onHit);
    }
};

struct EntityHitResponse {
    std::vector<std::string> names;  // collider object names, exact
    std::vector<HitResponse> hitResponses;
    static void Fields(engine::FieldList<EntityHitResponse>& f) {
        f("names", &EntityHitResponse::names)("hitResponses", &EntityHitResponse::hitResponses);
    }
};

class HitController : public engine::Component {
public:
    /// Strikes are answered at all; a fighter's round reset sets it, a knock-out clears it.
    bool canBeHit = false;
    /// Wearables append their own entries when they are initialised.
    std::vector<EntityHitResponse> entityHitResponses;
    bool hasDefaultOnHitResponse = false;  // the default has a bound listener
    OnHitResponseEvent defaultOnHitResponse;

    static void Fields(engine::FieldList<HitController>& f);
    static void Methods(engine::MethodList<HitController>& m);
    void Awake() override;

    /// The first entry listing `name` whose responses answer `attackType` (an entry that lists
    /// the name without that type does not end the search); null when none does.
    const OnHitResponseEvent* GetOnHitResponse(const std::string& name, HitsManagerTypes::AttackType attackType) const;
    const OnHitResponseEvent* GetDefaultOnHitResponse() const;
    /// Development aid: an entry for the collider name "Test" whose Normal hits get the block.
    void AddHitResponse();
    /// Development aid: logs the last entry's first bound method.
    void GetInfo();
};
