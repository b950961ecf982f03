/*
 * Fills an attachment record from code through three constructors, or from data through the field
 * list. The first constructor does the shared work; the other two delegate to it and then set
 * their extra fields in the body. None of them sets rotation, which stays at zero unless data or a
 * caller writes it.
 */
#include "game/fighter/Attachment.h"

#include <utility>

// All three constructors take ten arguments, so the argument types alone choose between them: the
// second is a float here, a Vec2 for a scale and a bool for a custom colour.
Attachment::Attachment(engine::AssetRef<engine::Template> prefab_, float xOffset_, float yOffset_,
                       bool parentedAttachment_, bool matchBoneRotation_, Sides symetricSide_,
                       bool giveLimbSpriteSortingGroup_, int sortingGroupOrderInLayer_, bool matchPlayerColor_,
                       int intVar_)
    : prefab(std::move(prefab_)),
      xOffset(xOffset_),
      yOffset(yOffset_),
      parentedAttachment(parentedAttachment_),
      matchBoneRotation(matchBoneRotation_),
      symetricSide(symetricSide_),
      giveLimbSpriteSortingGroup(giveLimbSpriteSortingGroup_),
      sortingGroupOrderInLayer(sortingGroupOrderInLayer_),
      matchPlayerColor(matchPlayerColor_),
      intVar(intVar_) {}

Attachment::Attachment(engine::AssetRef<engine::Template> prefab_, engine::Vec2 scale_, float xOffset_, float yOffset_,
                       bool parentedAttachment_, bool matchBoneRotation_, Sides symetricSide_,
                       bool giveLimbSpriteSortingGroup_, int sortingGroupOrderInLayer_, bool matchPlayerColor_)
    : Attachment(std::move(prefab_), xOffset_, yOffset_, parentedAttachment_, matchBoneRotation_, symetricSide_,
                 giveLimbSpriteSortingGroup_, sortingGroupOrderInLayer_, matchPlayerColor_, 0) {
    // A delegating constructor may not initialise members itself, so the default scale of 1 by 1
    // stands until this line.
    scale = scale_;
}

Attachment::Attachment(engine::AssetRef<engine::Template> prefab_, bool customizeColor_, engine::Color customColor_,
                       float xOffset_, float yOffset_, bool parentedAttachment_, bool matchBoneRotation_,
                       Sides symetricSide_, bool giveLimbSpriteSortingGroup_, int sortingGroupOrderInLayer_)
    : Attachment(std::move(prefab_), xOffset_, yOffset_, parentedAttachment_, matchBoneRotation_, symetricSide_,
                 giveLimbSpriteSortingGroup_, sortingGroupOrderInLayer_, false, 0) {
    // The flag is stored apart from the colour, so a colour can be given with the flag off;
    // matchPlayerColor is false on this path.
    customizeColor = customizeColor_;
    customColor = customColor_;
}

void Attachment::Fields(engine::FieldList<Attachment>& f) {
    using A = Attachment;
    f("prefab", &A::prefab)("xOffset", &A::xOffset)("yOffset", &A::yOffset)("scale", &A::scale)(
        "parentedAttachment", &A::parentedAttachment)("matchBoneRotation", &A::matchBoneRotation)("rotation", &A::rotation)(
        "symetricSide", &A::symetricSide)("giveLimbSpriteSortingGroup", &A::giveLimbSpriteSortingGroup)(
        "sortingGroupOrderInLayer", &A::sortingGroupOrderInLayer)("customizeColor", &A::customizeColor)(
        "customColor", &A::customColor)("matchPlayerColor", &A::matchPlayerColor)("intVar", &A::intVar);
}
