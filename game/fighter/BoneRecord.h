#pragma once
// One bone and limb of a fighter rig, built by GeneratorHumanid in list order. Names come from
// the vocabulary in Bones; a symmetrical spec is built as "Right <name>" (unmirrored) and
// "Left <name>" (mirrored at 180 - initialRotation).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "game/combat/StrikeAreaSettings.h"
#include "game/fighter/Attachment.h"
#include "game/fighter/RigEnums.h"

struct BoneSpecs {
    /// The bone names; "None" stands for no parent.
    static constexpr std::array<std::string_view, 9> Bones = {"None", "Root",    "Torso", "Head", "Arm",
                                                              "Forearm", "Leg", "Shin", "Hand"};

    std::string name;
    float length = 0;  // world units along the limb's local x
    std::string boneParent;
    std::string limbParent;
    float initialRotation = 0;  // degrees about the view axis
    float percentAlongPosition = 0;
    PhysShape physShape = PhysShape::none;
    bool symetrical = false;
    Sides symetricType = Sides::Both;
    bool useSymetricAnim = false;
    std::string leadGroup;
    bool ignoreFacingAnim = false;
    bool giveIk = false;
    float initialIkDistancePercent = 0;
    float minIkDistancePercent = 0;
    bool counterParentLimbRotation = false;
    bool freezeRotationZ = false;
    engine::CollisionDetectionMode collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
    bool isKinematic = false;
    bool customLimbMass = false;
    float limbMass = 0;
    bool customLimbDrag = false;
    float limbDrag = 0;
    bool customBoneWidth = false;
    float boneWidth = 0;
    bool hasNoneParentedHinge = false;
    bool useSpring = true;
    bool customSpring = false;
    float spring = 0;
    bool customDamper = false;
    float damper = 0;
    bool useLimits = false;
    float limitMin = 0;  // degrees
    float limitMax = 0;
    bool symeticrLimits = false;
    std::vector<StrikeAreaSettings> strikeAreas;
    bool hasSpringWeakner = false;
    bool hasIncreasedSolvers = false;
    bool hasWallCollisionSound = false;
    std::string wallImpactSoundGroup;
    bool hasDustKicker = false;
    bool hasSplitsDustKicker = false;
    engine::AssetRef<engine::Template> dustPrefab;
    std::vector<Attachment> attachments;
    bool hasLineConnector = false;
    bool halfLineConnector = false;
    bool hasSpriteSwapper = false;
    std::string spriteSwaperSheetName;
    bool hasLimbHighlightSprite = false;
    bool useShapes = false;

    /// The joint settings apply (authoring aid).
    bool EnableHinge() const { return limbParent != "None" || hasNoneParentedHinge; }
    bool ShowNoneParentHinge() const { return limbParent == "None"; }

    static void Fields(engine::FieldList<BoneSpecs>& f);
    /// Rejects names outside Bones, negative lengths, inverted limits, and wall sounds or dust
    /// kickers without their sound group or template, naming the field.
    void CheckAuthored(engine::ReadContext& ctx) const;
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const;
};

/// The picture of one limb: `sprite` names a sprite of the sprite library; `scale` is its own
/// size in world units.
struct LimbSprite {
    std::string name;
    std::string sprite;
    engine::Vec2 scale{1, 1};
    engine::Vec2 spriteOffset{0, 0};
    static void Fields(engine::FieldList<LimbSprite>& f) {
        f("name", &LimbSprite::name)("sprite", &LimbSprite::sprite)("scale", &LimbSprite::scale)(
            "spriteOffset", &LimbSprite::spriteOffset);
    }
};

/// The limb pictures of one fighter look; the first entry of a spec's name wins.
struct SpriteSet {
    std::vector<LimbSprite> limbSprites;
    const LimbSprite* Find(std::string_view specName) const;
    static void Fields(engine::FieldList<SpriteSet>& f) { f("limbSprites", &SpriteSet::limbSprites); }
};

template <>
struct engine::AssetLoader<SpriteSet> {
    static std::shared_ptr<SpriteSet> Load(const Json& json, ReadContext& ctx) {
        auto set = std::make_shared<SpriteSet>();
        ReadValue(json, *set, ctx);
        return set;
    }
};
