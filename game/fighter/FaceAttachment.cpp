/*
 * Fits a face item's picture to its fighter's eye type and mirrors it for a fighter facing left.
 * Both functions are static and work on a plain component, so item classes with different bases
 * can share them. They find what they need through the hierarchy: the fighter above the item, the
 * picture below it. The eye-type step sets fixed values, while mirroring works on whatever is
 * there now.
 */
#include "game/fighter/FaceAttachment.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "game/fighter/HumanidController.h"

void FaceAttachment::Fields(engine::FieldList<FaceAttachment>& f) {
    f.Inherit<AttachementBase>();
    f("faceAttachmentType", &FaceAttachment::faceAttachmentType)("altSprite", &FaceAttachment::altSprite);
}

// Coloured items: velom moves or swaps for love, little and kids eyes; stitches swap for love
// and kids. Plain items: bandage and heart tattoo swap for love and kids. Nothing else changes.
void FaceAttachment::SetupForEyeTypeOf(engine::Component& item, bool playerColored, FaceAttachmentTypes type,
                                       const engine::SpriteRef& altSprite) {
    auto* fighter = item.GetComponentInParent<HumanidController>();
    engine::Object* sprite = item.object().FindChild("Sprite");
    // An item with no fighter above it, or without a "Sprite" child, keeps its authored picture.
    if (!fighter || !sprite) return;
    using E = Eyes::EyeType;
    using F = FaceAttachmentTypes;
    E eye = fighter->eyeType;
    engine::Transform& t = sprite->transform();
    auto showAlt = [&] {
        if (auto* renderer = sprite->GetComponent<engine::SpriteRenderer>()) renderer->sprite = altSprite;
    };
    auto setX = [&](float x) {
        engine::Vec3 p = t.localPosition();
        t.SetLocalPosition({x, p.y, p.z});
    };
    bool loveOrKids = eye == E::love || eye == E::kids;
    if (!playerColored) {
        if ((type == F::bandaid || type == F::heartTat) && loveOrKids) showAlt();
        return;
    }
    if (type == F::velom && eye == E::love) {
        setX(-0.053f);
    } else if (type == F::velom && eye == E::little) {
        setX(-0.02f);
        engine::Vec3 s = t.localScale();
        t.SetLocalScale({s.x, 1.075f, s.z});
    } else if (type == F::velom && eye == E::kids) {
        showAlt();
    } else if (type == F::stiches && loveOrKids) {
        showAlt();
    }
}

void FaceAttachment::SetupFacingOf(engine::Component& item, HumanidTypes::FacingSide facingSide) {
    // Mirroring is relative: a second call with Left undoes the first, as y goes from 0.04 to
    // -0.04 and back, so call it once per turn.
    if (facingSide != HumanidTypes::FacingSide::Left) return;
    if (auto* renderer = item.GetComponentInChildren<engine::SpriteRenderer>(true)) renderer->flipX = !renderer->flipX;
    engine::Transform& t = item.transform();
    engine::Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, -p.y, p.z});
}
