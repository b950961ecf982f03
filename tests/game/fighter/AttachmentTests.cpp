/*
 * Checks how items worn by a fighter follow a limb, take on a custom colour and mirror for the
 * facing side. Following happens in the frame step, so those tests set the fields and then run
 * frames, while colouring and mirroring act at once on the item's own pictures and those of its
 * children.
 */
#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fighter/AttachementBase.h"
#include "game/fighter/FaceAttachment.h"
#include "game/fighter/PlayerColoredAttachment.h"

using namespace engine;
using fighter_world::FighterWorld;

namespace {
// Leaves z out of the comparison, so a difference in depth does not fail a placement check.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
}
}  // namespace

TEST(Attachment, TheFollowStepPlacesByTheLimbFrameOrLeavesParentedOnesAlone) {
    struct Case {
        const char* what;
        bool parented, matchBoneRotation;
        float limbAngle, initialParentBoneRotation;
        Vec3 expectedOffset;
        float expectedAngle;
    };
    // The offset is (0.2, 0.1) throughout. Matching a limb at 90 degrees turns it to (-0.1, 0.2).
    // Otherwise the item's angle is the limb's minus the one it was built at, as in 0 - (-90) =
    // 90. In the last row the across part is negated first, and (0.2, -0.1) turned by 90 degrees
    // gives (0.1, 0.2).
    const Case cases[] = {
        {"parented: never moved", true, true, 90, 0, {5, 5, 0}, 0},
        {"matching at 90 degrees", false, true, 90, 0, {-0.1f, 0.2f, 0}, 90},
        {"own rotation, built at 0: across offset negated", false, false, 0, 0, {0.2f, -0.1f, 0}, 0},
        {"own rotation, built at -90: across offset kept", false, false, 0, -90, {0.2f, 0.1f, 0}, 90},
        {"own rotation, built at 90 and still upright: the build placement", false, false, 90, 90, {0.1f, 0.2f, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FighterWorld arena;
        Object* limb = arena.world->CreateObject("Limb");
        limb->transform().SetPositionAndRotation({1, 2, 0}, QuatFromZDegrees(c.limbAngle));
        Object* item = arena.world->CreateObject("Item", c.parented ? limb : nullptr);
        // Far from every computed placement, so an item that was not moved is easy to tell. For
        // the parented case it is exactly (5, 5) from the limb.
        item->transform().SetPosition({6, 7, 0});
        auto* base = item->AddComponent<AttachementBase>();
        base->parentedAttachment = c.parented;
        base->parentTransform = limb;
        base->parentTransformOffset = {0.2f, 0.1f};
        base->matchBoneRotation = c.matchBoneRotation;
        base->initialParentBoneRotation = c.initialParentBoneRotation;
        arena.Frames(1);
        ExpectNear(item->transform().position(), Vec3(1, 2, 0) + c.expectedOffset);
        if (!c.parented) {
            // The remainder brings the difference into -180 to 180, so 359.9999 counts as equal to
            // 0.
            EXPECT_NEAR(std::remainder(item->transform().eulerAngles().z - c.expectedAngle, 360.f), 0, 1e-3f);
        }
    }
}

TEST(Attachment, AnAttachmentWithNothingToFollowStaysPut) {
    FighterWorld arena;
    Object* item = arena.world->CreateObject("Item");
    item->transform().SetPosition({3, 4, 0});
    // parentTransform is left unset, and the follow step has to cope with that on every frame.
    item->AddComponent<AttachementBase>();
    arena.Frames(2);
    ExpectNear(item->transform().position(), {3, 4, 0});
}

TEST(Attachment, CustomColourRecoloursEveryPictureAndKeepsEachAlpha) {
    FighterWorld arena;
    Object* item = arena.world->CreateObject("Belt");
    auto* colored = item->AddComponent<PlayerColoredAttachment>();
    auto* own = item->AddComponent<SpriteRenderer>();
    auto* part = arena.world->CreateObject("Knot", item)->AddComponent<SpriteRenderer>();
    // A half-transparent child shows that only red, green and blue are taken over: the custom
    // colour has alpha 1, yet this picture stays at 0.5.
    part->color = {1, 1, 1, 0.5f};
    colored->CustomizeColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(own->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(part->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST(Attachment, AFaceItemMirrorsOnlyForTheLeftAndTwiceRestores) {
    FighterWorld arena;
    Object* item = arena.world->CreateObject("Eye Scar");
    item->transform().SetLocalPosition({0.1f, 0.05f, 0});
    auto* face = item->AddComponent<FaceAttachment>();
    auto* picture = arena.world->CreateObject("Sprite", item)->AddComponent<SpriteRenderer>();
    face->SetupFacing(HumanidTypes::FacingSide::Right);
    EXPECT_FALSE(picture->flipX);
    EXPECT_FLOAT_EQ(item->transform().localPosition().y, 0.05f);
    // Mirroring flips the picture and negates the local y, from 0.05 to -0.05; the Right call
    // before it changed nothing.
    face->SetupFacing(HumanidTypes::FacingSide::Left);
    EXPECT_TRUE(picture->flipX);
    EXPECT_FLOAT_EQ(item->transform().localPosition().y, -0.05f);
    // Left toggles the mirroring, it does not set it. Calling it again on an item that is already
    // mirrored undoes it, so callers must apply it once per item.
    face->SetupFacing(HumanidTypes::FacingSide::Left);
    EXPECT_FALSE(picture->flipX);
    EXPECT_FLOAT_EQ(item->transform().localPosition().y, 0.05f);
}
