/*
 * Poses a strike area in the world, then attaches it; a distance of 0.4 shifts it 0.2 along the
 * limb.
 */
#include "game/seams/StrikeArea.h"

#include "engine/scene/Object.h"

void StrikeArea::Setup(engine::Object& limb, float distanceFromLimbMid) {
    engine::Transform& t = transform();
    const engine::Transform& l = limb.transform();
    t.SetPositionAndRotation(l.position() + l.right() * distanceFromLimbMid * 0.5f, l.rotation());
    t.SetParent(&limb.transform(), true);
}
