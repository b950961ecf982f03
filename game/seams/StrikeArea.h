#pragma once
// Stand-in until the strike areas land: a strike volume placed on its limb by the rig builder
// (Setup puts it at the limb's position plus the limb's right axis times half the distance and
// parents it), with the query settings the builder copies, the id rule strikes choose areas
// by, and an on/off switch. It tests nothing for hits yet.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/combat/StrikeAreaTypes.h"

namespace engine {
class Object;
}

class StrikeArea : public engine::Component, public StrikeAreaTypes {
public:
    StrikeAreaId id = StrikeAreaId::A;
    StrikeAreaShape shape = StrikeAreaShape::circle;
    float radius = 0;
    engine::Vec3 rectHalfExtents{0, 0, 0};
    int priority = 0;
    bool isActive = false;

    static void Fields(engine::FieldList<StrikeArea>& f) {
        f("id", &StrikeArea::id)("shape", &StrikeArea::shape)("radius", &StrikeArea::radius)(
            "rectHalfExtents", &StrikeArea::rectHalfExtents)("priority", &StrikeArea::priority);
    }
    /// Places the area `distanceFromLimbMid` / 2 along the limb and makes it the limb's child.
    void Setup(engine::Object& limb, float distanceFromLimbMid);
    /// An AB area answers strikes of id A or B; any other area only strikes of its own id.
    static bool CompareStrikeIds(StrikeAreaId strikeDataId, StrikeAreaId strikeAreaId) {
        if (strikeAreaId == StrikeAreaId::AB) return strikeDataId == StrikeAreaId::A || strikeDataId == StrikeAreaId::B;
        return strikeDataId == strikeAreaId;
    }
    void SetActive(bool on) { on ? StartStrike() : StopStrike(); }
    void StartStrike() { isActive = true; }
    void StopStrike() { isActive = false; }
};
