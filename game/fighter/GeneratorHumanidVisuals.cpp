// The rig builder's last passes: limb pictures, line connectors and attachments.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sorting.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/control/CharacterCreationManager.h"
#include "game/fighter/AttachementBase.h"
#include "game/fighter/AttachmentInterfaces.h"
#include "game/fighter/GeneratorHumanid.h"
#include "game/fighter/HumanidController.h"
#include "game/fighter/LimbLineConnector.h"
#include "game/fighter/SpriteSwaper.h"
#include "game/seams/CustomizationManager.h"
#include "game/seams/ThrowingKnives.h"

namespace {
// Sorting layer is compared before order, so these numbers only rank renderers that share a layer.
// A limb's highlight (4) is on the outline layer and therefore draws over the outlines (1) there,
// while its picture (3) keeps the renderer's own layer.
constexpr int kSpriteOrder = 3;
constexpr int kOutlineOrder = 1;
constexpr int kHighlightOrder = 4;
constexpr float kHighlightBrightness = 2;
constexpr const char* kOutlineLayer = "Outline";
// Pictures are flat, but a zero depth would make anything placed under them (or an attachment's
// colliders) degenerate, so the depth scale stays 1.
constexpr float kFlatDepth = 1;

/// A new child of `limb` made unrotated at `position`, so it stands upright in the world
/// whatever the limb's build angle.
engine::Object* UprightChild(engine::Object& limb, const char* name, engine::Vec3 position) {
    // The pose is set while the object has no parent, and the `true` then keeps that world pose.
    // Parenting first with the pose left alone would let the limb's build angle tilt the picture.
    engine::Object* o = limb.world().CreateObject(name);
    o->transform().SetPositionAndRotation(position, engine::Quat(1, 0, 0, 0));
    o->transform().SetParent(&limb.transform(), true);
    return o;
}
}  // namespace

engine::Color GeneratorHumanid::OutlineColor(engine::Color _color, float blackBlendAmount) {
    // With the default amount of 0.4, colour (1, 0.5, 0, 1) becomes (0.6, 0.3, 0, 1). A half
    // transparent colour gains alpha as well: 0.5 becomes 0.7.
    return engine::Lerp(_color, engine::Color::Black(), std::clamp(blackBlendAmount, 0.f, 1.f));
}

// --- Pictures ---------------------------------------------------------------------------------

void GeneratorHumanid::BuildPictures(const BoneSpecs& spec, bool flip) {
    // The sprite set decides whether a limb is drawn at all. A spec without an entry gets no
    // picture even when it uses shapes, although the line version reads nothing from the entry.
    const SpriteSet* set = spriteSet.Get();
    const LimbSprite* entry = set ? set->Find(spec.name) : nullptr;
    engine::Object* limb = Child(BuiltName(spec, flip));
    if (!entry || !limb) return;
    if (spec.useShapes) BuildLinePicture(spec, *limb);
    else BuildSpritePicture(spec, *entry, *limb);
}

void GeneratorHumanid::BuildSpritePicture(const BoneSpecs& spec, const LimbSprite& entry, engine::Object& limb) {
    float length = spec.length;
    // A circle is as wide as it is long, so its bone width is ignored here.
    float across = spec.physShape == PhysShape::circle ? length : WidthOf(spec);
    // The offset is added along the world axes, not the limb's, and no side is passed in, so the
    // right and left copies are both shifted the same way.
    engine::Vec3 at = limb.transform().position() + engine::Vec3(entry.spriteOffset, 0);
    engine::SpriteRef picture(entry.sprite);

    engine::Object* sprite = UprightChild(limb, "Sprite", at);
    // Dividing by the entry's scale turns a wanted size into a scale factor: a limb 0.5 long with
    // an entry scale of 2 gets 0.25. Neither component of the entry's scale may be 0.
    sprite->transform().SetLocalScale({across / entry.scale.x, length / entry.scale.y, kFlatDepth});
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = picture;
    renderer->sortingOrder = kSpriteOrder;
    renderer->color = color;
    if (spec.hasSpriteSwapper) {
        // Only pictures with a swapper are flipped for a start facing left; the others rely on the
        // symmetric build pose.
        renderer->flipX = startFacingSide == HumanidTypes::FacingSide::Left;
        sprite->AddComponent<SpriteSwaper>()->SpriteSheetName = spec.spriteSwaperSheetName;
    }

    engine::Object* outline = UprightChild(limb, "Outline", at);
    // The outline amount is added to the full size before the division, so the rim does not depend
    // on the sprite's own scale. A limb 0.4 across with an amount of 0.1 gets an outline 0.5
    // across, which leaves 0.05 showing on each side of a centred picture.
    outline->transform().SetLocalScale({(across + outlineAmount) / entry.scale.x, (length + outlineAmount) / entry.scale.y,
                                        kFlatDepth});
    auto* outlineRenderer = outline->AddComponent<engine::SpriteRenderer>();
    outlineRenderer->sprite = picture;
    outlineRenderer->sortingLayer.name = kOutlineLayer;
    outlineRenderer->sortingOrder = kOutlineOrder;
    outlineRenderer->color = OutlineColor(color, outlineBlackBlendAmount);

    if (!spec.hasLimbHighlightSprite) return;
    // A copy of the outline: it stays on the outline layer, so a flash shows as a rim.
    engine::Object* highlight = UprightChild(limb, "Highlight", at);
    // The local scale can be copied as it stands because both objects are upright children of the
    // same limb.
    highlight->transform().SetLocalScale(outline->transform().localScale());
    auto* highlightRenderer = highlight->AddComponent<engine::SpriteRenderer>();
    highlightRenderer->sprite = picture;
    highlightRenderer->sortingLayer.name = kOutlineLayer;
    highlightRenderer->sortingOrder = kHighlightOrder;
    // Alpha 0 keeps the highlight invisible until something raises it.
    highlightRenderer->color = {1, 1, 1, 0};
    highlightRenderer->brightness = kHighlightBrightness;
}

void GeneratorHumanid::BuildLinePicture(const BoneSpecs& spec, engine::Object& limb) {
    float length = spec.length, width = WidthOf(spec);
    // Draws one vertical line centred on the limb. Its points are local to the new child, so the
    // line moves and turns with the limb afterwards; with world space points it would stay where
    // it was built.
    auto line = [&](const char* name, float halfLength, float thickness, engine::Color c, const char* layer, int order) {
        engine::Object* o = UprightChild(limb, name, limb.transform().position());
        auto* lr = o->AddComponent<engine::LineRenderer>();
        lr->useWorldSpace = false;
        lr->positions = {{0, -halfLength, 0}, {0, halfLength, 0}};
        lr->startWidth = lr->endWidth = thickness;
        lr->startColor = lr->endColor = c;
        lr->sortingLayer.name = layer;
        lr->sortingOrder = order;
    };
    line("Sprite", length / 2, width, color, "Default", kSpriteOrder);
    // The outline's length grows less than its thickness. With length 1 and an outline amount of
    // 0.2 the half length is 0.95 * 1.1 / 2 = 0.5225 against the picture's 0.5, while each side
    // gains 0.1. It reaches past the picture's ends only when the amount is more than about a
    // tenth of the length.
    line("Outline", 0.95f * (outlineAmount / 2 + length) / 2, width + outlineAmount,
         OutlineColor(color, outlineBlackBlendAmount), kOutlineLayer, kOutlineOrder);
}

// --- Line connectors --------------------------------------------------------------------------

void GeneratorHumanid::BuildLineConnectors(const BoneSpecs& spec, bool flip) {
    if (!spec.hasLineConnector) return;
    engine::Object* limb = Child(BuiltName(spec, flip));
    const engine::Template* prefab = lineConnectorPrefab.Get();
    if (!limb) return;
    // Checked after the limb, so the message can name it. The rest of the build goes on without
    // this connector.
    if (!prefab) {
        engine::LogError("GeneratorHumanid", object().Path(), ": '", limb->name, "' wants a line connector but there is no lineConnectorPrefab");
        return;
    }
    float width = WidthOf(spec);
    // Setup receives the limb and does the attaching. An instance without a LimbLineConnector is
    // just hung on the limb where it stands, and its width, colour and order are not applied.
    auto make = [&](const char* name, float w, engine::Color c, int order) {
        engine::Object* o = object().world().Instantiate(*prefab);
        o->name = name;
        auto* connector = o->GetComponent<LimbLineConnector>();
        if (connector) connector->Setup(limb->transform(), w, c, order);
        else o->transform().SetParent(&limb->transform(), true);
    };
    // A half connector gets only the coloured line, with no outline behind it.
    make("Line Connector", width, color, kSpriteOrder);
    if (!spec.halfLineConnector)
        make("Line Connector Outline", width + outlineAmount, OutlineColor(color, outlineBlackBlendAmount), kOutlineOrder);
}

// --- Attachments ------------------------------------------------------------------------------

void GeneratorHumanid::BuildAttachments(const BoneSpecs& spec, bool flip) {
    engine::Object* limb = Child(BuiltName(spec, flip));
    if (!limb) return;
    // A symmetrical spec is visited once per copy, so a record for both sides makes two instances.
    // Their offsets are the same, not mirrored.
    for (const Attachment& record : spec.attachments)
        if (SideBuilt(record.symetricSide, flip)) BuildAttachment(spec, record, *limb);
}

void GeneratorHumanid::BuildAttachment(const BoneSpecs& spec, const Attachment& record, engine::Object& limb) {
    const engine::Template* prefab = record.prefab.Get();
    if (!prefab) {
        engine::LogError("GeneratorHumanid", object().Path(), ": an attachment of '", limb.name, "' names no template");
        return;
    }
    engine::Object* instance = object().world().Instantiate(*prefab);
    // The instance takes the template's plain name, which the knife pouch test at the end of this
    // method searches.
    instance->name = prefab->name();
    auto* base = instance->GetComponent<AttachementBase>();
    if (base) base->parentedAttachment = record.parentedAttachment;
    engine::Transform& t = instance->transform();
    // When matching the bone, the record's own rotation is ignored. Otherwise that rotation is
    // taken in world space, and the component is also given the spec's initial rotation as the
    // bone's starting angle.
    if (record.matchBoneRotation) {
        if (base) base->matchBoneRotation = true;
        t.SetRotation(limb.transform().rotation());
    } else {
        if (base) {
            base->matchBoneRotation = false;
            base->initialParentBoneRotation = spec.initialRotation;
        }
        t.SetRotation(engine::QuatFromEulerDegrees(record.rotation));
    }
    t.SetPosition(limb.transform().position() + engine::Vec3(record.xOffset, record.yOffset, 0));
    // The record's scale multiplies the template's own: 0.5 on a template scaled 2 gives 1.
    // Position, rotation and scale are all set before parenting, so that the world pose kept by
    // SetParent is the finished one.
    engine::Vec3 own = t.localScale();
    t.SetLocalScale({record.scale.x * own.x, record.scale.y * own.y, kFlatDepth});
    if (record.parentedAttachment) {
        t.SetParent(&limb.transform(), true);
    } else {
        // The instance hangs on the fighter's object instead of the limb, so moving with the limb
        // is left to its AttachementBase. The offset is handed over with y first and then x, the
        // reverse of the position set above.
        t.SetParent(&transform(), true);
        if (base) {
            base->parentTransform = &limb;
            base->parentTransformOffset = {record.yOffset, record.xOffset};
        } else {
            engine::LogError("GeneratorHumanid", prefab->file, ": an attachment that does not hang on its limb needs an AttachementBase to follow it");
        }
    }
    if (record.giveLimbSpriteSortingGroup) {
        // The group goes on the limb's picture, not on the attachment, and is found by name, so
        // the pictures must be built before the attachments. Several records on one limb share the
        // group, and the last one's order wins.
        if (engine::Object* picture = limb.FindChild("Sprite")) {
            auto* group = picture->GetComponent<engine::SortingGroup>();
            if (!group) group = picture->AddComponent<engine::SortingGroup>();
            group->sortingOrder = record.sortingGroupOrderInLayer;
        } else {
            engine::LogError("GeneratorHumanid", object().Path(), ": '", limb.name, "' has no picture to give a sorting group");
        }
    }
    auto* colored = instance->GetComponent<ICustomColorAttachment>();
    if ((record.customizeColor || record.matchPlayerColor) && !colored)
        engine::LogError("GeneratorHumanid", prefab->file, ": a recoloured attachment needs a colourable component");
    // When both flags are set the fighter's colour is applied second and replaces the custom one.
    if (colored && record.customizeColor) colored->CustomizeColor(record.customColor);
    if (colored && record.matchPlayerColor) colored->CustomizeColor(color);
    if (instance->name.find("ThrowingKnifePouch") != std::string::npos) ThrowingKnives::SetPouchKnifeCount(*instance, record.intVar);
}

// --- Cosmetics on the specs, before a build ---------------------------------------------------

void GeneratorHumanid::AddBelt(GeneratorHumanid& generatorHumanid) { AddBelt(generatorHumanid, false, {0, 0, 0, 0}); }

// Changes only the spec list, so the belt appears at the next Build and at later ones too. Each
// call appends another record without looking for an earlier belt.
void GeneratorHumanid::AddBelt(GeneratorHumanid& generatorHumanid, bool customizeColor, engine::Color customColor) {
    const CharacterCreationManager* ccm = CharacterCreationManager::I();
    int torso = GetBoneSpecsIndex(generatorHumanid, "Torso");
    if (!ccm || torso < 0) {
        engine::LogError("GeneratorHumanid", generatorHumanid.object().Path(), ": no belt without a CharacterCreationManager and a Torso");
        return;
    }
    generatorHumanid.boneSpecs[static_cast<size_t>(torso)].attachments.emplace_back(
        ccm->attachmentBlackBelt, customizeColor, customColor, 0.025f, -0.35f, false, false, Sides::Both, false, 0);
}

void GeneratorHumanid::AddFaceCustomization(GeneratorHumanid& generatorHumanid, int equippedIndex) {
    const CustomizationManager* catalogue = CustomizationManager::I();
    const char* log = "GeneratorHumanid";
    if (!catalogue || equippedIndex < 0 || equippedIndex >= static_cast<int>(catalogue->faceEquippables.size())) {
        engine::LogError(log, generatorHumanid.object().Path(), ": no face item ", equippedIndex, " in the catalogue");
        return;
    }
    const CustomizationManager::FaceEquippable& item = catalogue->faceEquippables[static_cast<size_t>(equippedIndex)];
    const engine::Template* prefab = item.attachmentPrefab.Get();
    // An item without a template is a valid choice of nothing, so it leaves quietly before the
    // head is looked up.
    if (!prefab) return;
    int headIndex = GetBoneSpecsIndex(generatorHumanid, "Head");
    if (headIndex < 0) return engine::LogError(log, generatorHumanid.object().Path(), ": no Head for a face item");
    BoneSpecs& head = generatorHumanid.boneSpecs[static_cast<size_t>(headIndex)];
    auto eyes = std::find_if(head.attachments.begin(), head.attachments.end(), [](const Attachment& a) {
        return a.prefab.Get() && a.prefab.Get()->name() == "Eyes";
    });
    if (eyes == head.attachments.end())
        return engine::LogError(log, generatorHumanid.object().Path(), ": a face item is sized by the head's Eyes, and there are none");
    // The eyes' x scale serves for both axes. It is copied out here because the append below may
    // reallocate the list and leave `eyes` dangling.
    float s = eyes->scale.x;
    float x = 0;
    // The scar is moved sideways to suit the eye type, for example by -0.07 for kids. The type is
    // read now, so it must be set on the controller before this call; other types, or no
    // controller, give 0.
    if (prefab->name() == "Eye Scar")
        if (const auto* fighter = generatorHumanid.GetComponent<HumanidController>()) {
            using E = Eyes::EyeType;
            E type = fighter->eyeType;
            x = type == E::kids ? -0.07f : type == E::little ? -0.02f : type == E::love ? -0.05f : 0.f;
        }
    head.attachments.emplace_back(item.attachmentPrefab, engine::Vec2(s, s), x, 0.f, true, false, Sides::Both, false, 0,
                                  item.colorShopIcon);
}
