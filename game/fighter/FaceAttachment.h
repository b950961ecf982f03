#pragma once
// A player-coloured face item (scar, stitches, mark). Its picture adapts once, when it starts,
// to the fighter's eye type; the level builder mirrors it when it turns a fighter round. The
// adaptations and the mirroring are shared with NonColoredFaceAttachment.
#include "engine/base/EnumNames.h"
#include "engine/render/Sprite.h"
#include "game/fighter/PlayerColoredAttachment.h"

class FaceAttachment : public PlayerColoredAttachment, public IBoneAttachment {
public:
    enum class FaceAttachmentTypes { eyeScar = 0, stiches = 1, velom = 2, heartTat = 3, deadMouth = 4, bandaid = 5, spots = 6 };

    FaceAttachmentTypes faceAttachmentType = FaceAttachmentTypes::eyeScar;
    /// The item's picture for the eye types that need another one.
    engine::SpriteRef altSprite;

    static void Fields(engine::FieldList<FaceAttachment>& f);
    void Start() override { SetupForEyeType(); }
    void SetupForEyeType() { SetupForEyeTypeOf(*this, true, faceAttachmentType, altSprite); }
    void SetupFacing(HumanidTypes::FacingSide facingSide) override { SetupFacingOf(*this, facingSide); }

    // --- Shared by both face items ----------------------------------------------------------
    /// The change one item makes for the fighter's eye type (see the .cpp table); the coloured
    /// and the plain items adapt different item types.
    static void SetupForEyeTypeOf(engine::Component& item, bool playerColored, FaceAttachmentTypes type,
                                  const engine::SpriteRef& altSprite);
    /// Left: the first sprite renderer's flip toggles and the local y is negated (the head's
    /// local y is the world's horizontal at build time); Right changes nothing.
    static void SetupFacingOf(engine::Component& item, HumanidTypes::FacingSide facingSide);
};

template <>
struct engine::EnumNames<FaceAttachment::FaceAttachmentTypes> {
    using T = FaceAttachment::FaceAttachmentTypes;
    static constexpr EnumName<T> names[] = {{T::eyeScar, "eyeScar"},     {T::stiches, "stiches"}, {T::velom, "velom"},
                                            {T::heartTat, "heartTat"},   {T::deadMouth, "deadMouth"},
                                            {T::bandaid, "bandaid"},     {T::spots, "spots"}};
};
