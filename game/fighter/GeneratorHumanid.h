#pragma once
// The rig generator on every fighter template: turns its list of BoneSpecs into a rag-doll each
// time a fighter is made. Build first removes everything under its object, then builds, pass
// by pass in list order (each spec's unmirrored copy, then its mirrored one): the limbs
// (collider, body, configurable joint), the animated skeleton under "Bones" with IK objects,
// the pose-drive entries, strike areas and softening springs, then hands the facing, colour
// and rig distances to the controller.
//
// Authoring rules the pose drive relies on (checked nowhere else): specs are listed parents
// first and in HumanidController::Rbs order without Root's joint, symmetric pairs are built
// Both (Right then Left), and the build pose is symmetric about the vertical (build angles
// of +-90), because a fighter turned to face left is mirrored only by the drive's signs and
// its mirrored limits, never rebuilt.
//
// Then it dresses the limbs (GeneratorHumanidVisuals.cpp): each limb's picture with a darker
// outline copy behind it on the "Outline" sorting layer and an optional highlight, line
// connectors to the parent limb, and the attachments of every spec.
//
// Joint anchors: each joint's anchor is its limb's near end; the point it holds on the parent
// is that same world point at build time (the engine builds joints from the build pose).
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/fighter/BoneRecord.h"
#include "game/fighter/HumanidTypes.h"

namespace engine {
class Object;
}
class Muscle;

class GeneratorHumanid : public engine::Component {
public:
    engine::AssetRef<engine::Template> strikeAreaPrefab;
    engine::AssetRef<engine::Template> lineConnectorPrefab;
    float defaultBoneWidth = 0;
    float defaultBoneDepth = 0;
    float defaultLimbMass = 0;
    float defaultLimbDrag = 0;
    float defaultSpring = 0;
    float defaultDamper = 0;
    /// Carried in authored data; the build writes the constants to the fighter instead.
    float standingDistance = 0;
    float groundedDistance = 0;
    engine::AssetRef<SpriteSet> spriteSet;
    engine::Color color{0, 0, 0, 0};
    std::string colorName;
    float outlineAmount = 0;
    float outlineBlackBlendAmount = 0.4f;
    HumanidTypes::FacingSide startFacingSide = HumanidTypes::FacingSide::Left;
    bool hasAnimBones = true;
    engine::Handle<Muscle> muscle;
    std::vector<BoneSpecs> boneSpecs;

    static constexpr float kStandingDistance = 1.35f;
    static constexpr float kGroundedDistance = 1.8f;

    static void Fields(engine::FieldList<GeneratorHumanid>& f);
    /// Rejects a box depth of 0 and parents listed after their children or missing.
    void CheckAuthored(engine::ReadContext& ctx) const;

    /// Builds the whole rig. False (logged, naming the bone) when the bone specs are malformed: the
    /// fighter is then left incomplete and the caller should remove it. `liveBuild`
    /// re-initialises the controller and restarts the animator afterwards.
    bool Build(bool buildingFromCharacterData, bool liveBuild);
    bool DoLiveBuild() { return Build(true, true); }
    /// Removes every child object at once (last first) and empties the pose-drive list.
    void Destroy();

    /// `_color` blended towards opaque black (alpha too) by `blackBlendAmount`, clamped to 0..1:
    /// the outline of every limb, and of what other systems draw in a fighter's colour.
    static engine::Color OutlineColor(engine::Color _color, float blackBlendAmount);

    /// Appends the black belt to "Torso" (following the torso, not its child), optionally in
    /// its own colour.
    static void AddBelt(GeneratorHumanid& generatorHumanid);
    static void AddBelt(GeneratorHumanid& generatorHumanid, bool customizeColor, engine::Color customColor);
    /// Appends face item `equippedIndex` of the cosmetic catalogue to "Head", sized like the
    /// head's eyes. Nothing for an item without a template; logged for a bad index or a head
    /// without eyes.
    static void AddFaceCustomization(GeneratorHumanid& generatorHumanid, int equippedIndex);

    /// The first spec named `name`, or null (callers only ask for names the rig holds).
    static const BoneSpecs* GetBoneSpecs(const GeneratorHumanid& generatorHumanid, std::string_view name);
    static int GetBoneSpecsIndex(const GeneratorHumanid& generatorHumanid, std::string_view name);
    const BoneSpecs* GetParentLimbBoneSpecs(std::string_view limbParentName) const;

    /// "Arm" built unmirrored is "Right Arm"; a non-symmetrical spec keeps its bare name.
    static std::string BuiltName(const BoneSpecs& spec, bool flip);
    /// The built name of `name`'s copy on this side, prefixed only when that spec is symmetrical;
    /// empty when no spec has the name.
    std::string getParentName(std::string_view name, bool flip) const;
    /// Whether each copy of `spec` is built.
    static bool BuildsUnmirrored(const BoneSpecs& spec);
    static bool BuildsMirrored(const BoneSpecs& spec);
    /// Whether a strike area or attachment of `side` goes on this copy.
    static bool SideBuilt(Sides side, bool flip);

private:
    bool BuildLimb(const BoneSpecs& spec, bool flip);
    bool PlaceOnBones(const BoneSpecs& spec, bool flip, float angle, engine::Object& limb);
    void AddCollider(const BoneSpecs& spec, engine::Object& limb) const;
    void AddBody(const BoneSpecs& spec, engine::Object& limb) const;
    /// The wall sound and dust kickers the bone records ask for (limbs with a collider only).
    void AddContactComponents(const BoneSpecs& spec, engine::Object& limb) const;
    void AddJoint(const BoneSpecs& spec, bool flip, engine::Object& limb, engine::Object* parentLimb) const;
    bool BuildMuscleEntry(const BoneSpecs& spec, bool flip);
    void BuildStrikeAreas(const BoneSpecs& spec, bool flip);
    bool WriteController();
    float WidthOf(const BoneSpecs& spec) const { return spec.customBoneWidth ? spec.boneWidth : defaultBoneWidth; }
    // Visual passes (GeneratorHumanidVisuals.cpp).
    void BuildPictures(const BoneSpecs& spec, bool flip);
    void BuildSpritePicture(const BoneSpecs& spec, const LimbSprite& entry, engine::Object& limb);
    void BuildLinePicture(const BoneSpecs& spec, engine::Object& limb);
    void BuildLineConnectors(const BoneSpecs& spec, bool flip);
    void BuildAttachments(const BoneSpecs& spec, bool flip);
    void BuildAttachment(const BoneSpecs& spec, const Attachment& record, engine::Object& limb);
    engine::Object* Child(std::string_view name) const;
    engine::Object* Bones() const;
    bool Fail(const BoneSpecs& spec, const std::string& problem) const;
    template <class F> bool ForEachCopy(F&& f);
};
