#pragma once
// Stand-in until the hit responses land: the per-entity switch that a knock-out turns off and
// a round reset turns on again. No response table yet.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

class HitController : public engine::Component {
public:
    bool canBeHit = true;
    static void Fields(engine::FieldList<HitController>& f) { f("canBeHit", &HitController::canBeHit); }
};
