#pragma once
// One template hung on a limb by the rig builder (listed in the limb's BoneSpecs).
#include "engine/assets/Assets.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Template.h"
#include "game/fighter/RigEnums.h"

struct Attachment {
    /// The built object takes the template's name.
    engine::AssetRef<engine::Template> prefab;
    float xOffset = 0;  // world offset from the limb at build time
    float yOffset = 0;
    engine::Vec2 scale{1, 1};  // times the template's own x and y scale
    /// A child of the limb; false: a child of the fighter that follows the limb late each frame.
    bool parentedAttachment = true;
    /// Take the limb's rotation; false: take `rotation` (world Euler degrees).
    bool matchBoneRotation = true;
    engine::Vec3 rotation{0, 0, 0};
    Sides symetricSide = Sides::Both;
    bool giveLimbSpriteSortingGroup = false;
    int sortingGroupOrderInLayer = 0;
    bool customizeColor = false;
    engine::Color customColor{0, 0, 0, 0};
    bool matchPlayerColor = false;
    /// Free integer for the template (the knife pouch's knife count).
    int intVar = 0;

    Attachment() = default;
    Attachment(engine::AssetRef<engine::Template> prefab, float xOffset, float yOffset, bool parentedAttachment,
               bool matchBoneRotation, Sides symetricSide, bool giveLimbSpriteSortingGroup, int sortingGroupOrderInLayer,
               bool matchPlayerColor, int intVar);
    Attachment(engine::AssetRef<engine::Template> prefab, engine::Vec2 scale, float xOffset, float yOffset,
               bool parentedAttachment, bool matchBoneRotation, Sides symetricSide, bool giveLimbSpriteSortingGroup,
               int sortingGroupOrderInLayer, bool matchPlayerColor);
    Attachment(engine::AssetRef<engine::Template> prefab, bool customizeColor, engine::Color customColor, float xOffset,
               float yOffset, bool parentedAttachment, bool matchBoneRotation, Sides symetricSide,
               bool giveLimbSpriteSortingGroup, int sortingGroupOrderInLayer);

    static void Fields(engine::FieldList<Attachment>& f);
};
