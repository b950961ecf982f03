#pragma once
// A face item keeping its own colours (bandage, tattoo): adapts to the eye type and mirrors
// like FaceAttachment, without recolouring.
#include "game/fighter/FaceAttachment.h"

class NonColoredFaceAttachment : public AttachementBase, public IBoneAttachment {
public:
    FaceAttachment::FaceAttachmentTypes faceAttachmentType = FaceAttachment::FaceAttachmentTypes::eyeScar;
    engine::SpriteRef altSprite;

    static void Fields(engine::FieldList<NonColoredFaceAttachment>& f);
    void Start() override { SetupForEyeType(); }
    void SetupForEyeType() { FaceAttachment::SetupForEyeTypeOf(*this, false, faceAttachmentType, altSprite); }
    void SetupFacing(HumanidTypes::FacingSide facingSide) override { FaceAttachment::SetupFacingOf(*this, facingSide); }
};
