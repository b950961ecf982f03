/*
 * Lists the item's authored fields: those of the base attachment, then its type and sprite.
 */
#include "game/fighter/NonColoredFaceAttachment.h"

void NonColoredFaceAttachment::Fields(engine::FieldList<NonColoredFaceAttachment>& f) {
    f.Inherit<AttachementBase>();
    f("faceAttachmentType", &NonColoredFaceAttachment::faceAttachmentType)("altSprite", &NonColoredFaceAttachment::altSprite);
}
