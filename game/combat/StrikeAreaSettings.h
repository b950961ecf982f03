#pragma once
// One strike area the rig builder puts on a limb (listed in the limb's BoneSpecs).
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "game/combat/StrikeAreaTypes.h"
#include "game/fighter/RigEnums.h"

struct StrikeAreaSettings {
    /// Which copy of a symmetrical limb gets the area.
    Sides symetricSide = Sides::Both;
    StrikeAreaTypes::StrikeAreaId id = StrikeAreaTypes::StrikeAreaId::A;
    StrikeAreaTypes::StrikeAreaShape shape = StrikeAreaTypes::StrikeAreaShape::circle;
    float strikeAreaRadius = 0;
    engine::Vec3 strikeAreaRectHalfExtents{0, 0, 0};
    /// Offset along the limb as a fraction of its length (the strike area halves it again).
    float strikePercentFromLimbMid = 1;

    bool IsCircle() const { return shape == StrikeAreaTypes::StrikeAreaShape::circle; }
    bool IsRect() const { return shape == StrikeAreaTypes::StrikeAreaShape::rect; }
    /// A field-by-field copy, so edits for one fighter never reach a shared template.
    StrikeAreaSettings Clone() const { return *this; }

    static void Fields(engine::FieldList<StrikeAreaSettings>& f) {
        f("symetricSide", &StrikeAreaSettings::symetricSide)("id", &StrikeAreaSettings::id)(
            "shape", &StrikeAreaSettings::shape)("strikeAreaRadius", &StrikeAreaSettings::strikeAreaRadius)(
            "strikeAreaRectHalfExtents", &StrikeAreaSettings::strikeAreaRectHalfExtents)(
            "strikePercentFromLimbMid", &StrikeAreaSettings::strikePercentFromLimbMid);
    }
};
