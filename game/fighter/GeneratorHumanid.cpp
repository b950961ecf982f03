/*
 * Builds a fighter's physical rig under its own object from the ordered list boneSpecs: limbs with
 * colliders, bodies and joints, an optional animation skeleton under "Bones", and muscle entries
 * that pair each joint with its bone. Build clears the old rig and then walks the specs once per
 * stage, because later stages look up by name what earlier ones made. BuiltName is the shared key
 * for those lookups. Parents have to precede their children in the list. A failed limb, muscle or
 * controller stage ends the build and leaves the objects made so far in place.
 */
#include "game/fighter/GeneratorHumanid.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Bone2D.h"
#include "engine/anim/IKLimb2D.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/control/ControllerBase.h"
#include "game/core/Utils.h"
#include "game/fighter/HumanidController.h"
#include "game/fighter/DustKicker.h"
#include "game/fighter/Muscle.h"
#include "game/fighter/SplitsDustKicker.h"
#include "game/fighter/SpringWeakner.h"
#include "game/fighter/WallCollisionSoundEvent.h"
#include "game/combat/StrikeArea.h"

namespace {
constexpr std::string_view kNone = "None";
// The offset reached by going `distance` in the direction `degrees`, counted from the x axis:
// Along(90, 2) is about (0, 2, 0).
engine::Vec3 Along(float degrees, float distance) {
    return engine::QuatFromZDegrees(degrees) * engine::Vec3(distance, 0, 0);
}
// Mirrors the direction across the vertical axis: 30 becomes 150, so x changes sign and y stays. A
// limb pointing straight down at -90 becomes 270, which is the same direction.
float BuildAngle(const BoneSpecs& spec, bool flip) { return flip ? 180 - spec.initialRotation : spec.initialRotation; }
}  // namespace

void GeneratorHumanid::Fields(engine::FieldList<GeneratorHumanid>& f) {
    using G = GeneratorHumanid;
    f("strikeAreaPrefab", &G::strikeAreaPrefab)("lineConnectorPrefab", &G::lineConnectorPrefab)(
        "defaultBoneWidth", &G::defaultBoneWidth)("defaultBoneDepth", &G::defaultBoneDepth)(
        "defaultLimbMass", &G::defaultLimbMass)("defaultLimbDrag", &G::defaultLimbDrag)("defaultSpring", &G::defaultSpring)(
        "defaultDamper", &G::defaultDamper)("standingDistance", &G::standingDistance)(
        "groundedDistance", &G::groundedDistance)("spriteSet", &G::spriteSet)("color", &G::color)(
        "colorName", &G::colorName)("outlineAmount", &G::outlineAmount)("outlineBlackBlendAmount", &G::outlineBlackBlendAmount)(
        "startFacingSide", &G::startFacingSide)("hasAnimBones", &G::hasAnimBones)("boneSpecs", &G::boneSpecs);
}

// Checks the authored specs for what the build stages rely on: parents listed first and sizes and
// masses they can use. It changes nothing.
void GeneratorHumanid::CheckAuthored(engine::ReadContext& ctx) const {
    // The boss and mid-boss kits scale strike boxes by their own width over this one.
    if (!(defaultBoneWidth > 0)) {
        engine::PathStep width(ctx, "defaultBoneWidth");
        ctx.Fail("expected a width above 0");
    }
    engine::PathStep specs(ctx, "boneSpecs");
    for (size_t i = 0; i < boneSpecs.size(); ++i) {
        const BoneSpecs& spec = boneSpecs[i];
        engine::PathStep at(ctx, std::to_string(i));
        auto earlier = [&](const std::string& parent, const char* field) {
            if (parent == kNone) return;
            // The search stops just before spec i, so a spec that names itself or a later one as
            // its parent is reported too.
            auto end = boneSpecs.begin() + static_cast<long>(i);
            if (std::none_of(boneSpecs.begin(), end, [&](const BoneSpecs& s) { return s.name == parent; })) {
                engine::PathStep step(ctx, field);
                ctx.Fail("'" + parent + "' is not a spec listed before this one (list parents first)");
            }
        };
        earlier(spec.boneParent, "boneParent");
        earlier(spec.limbParent, "limbParent");
        if (spec.physShape == PhysShape::box && !(defaultBoneDepth > 0)) ctx.Fail("a box limb needs defaultBoneDepth above 0");
        // Circles take their size from the length and `none` gets no collider, so a width matters
        // just for boxes and capsules.
        if (!((spec.customBoneWidth ? spec.boneWidth : defaultBoneWidth) > 0) && spec.physShape != PhysShape::circle &&
            spec.physShape != PhysShape::none)
            ctx.Fail("a box or capsule limb needs a width above 0 (boneWidth or defaultBoneWidth)");
        if (!spec.customLimbMass && !(defaultLimbMass > 0)) ctx.Fail("defaultLimbMass must be above 0 for this spec");
    }
}

// The unmirrored copy counts as the right side. A spec that is not symmetrical has just that copy,
// so a setting marked Left is not built on it.
bool GeneratorHumanid::SideBuilt(Sides side, bool flip) {
    return side == Sides::Both || side == (flip ? Sides::Left : Sides::Right);
}

// --- Names --------------------------------------------------------------------------------------

std::string GeneratorHumanid::BuiltName(const BoneSpecs& spec, bool flip) {
    // A symmetrical "Arm" becomes "Right Arm" or "Left Arm"; the prefix is there even if one side
    // alone is built. Other specs keep their plain name, and `flip` is ignored.
    if (!spec.symetrical) return spec.name;
    return (flip ? "Left " : "Right ") + spec.name;
}

// These two decide which copies exist. A spec that is not symmetrical gives one unmirrored copy,
// whatever its symetricType says.
bool GeneratorHumanid::BuildsUnmirrored(const BoneSpecs& spec) { return !spec.symetrical || spec.symetricType != Sides::Left; }
bool GeneratorHumanid::BuildsMirrored(const BoneSpecs& spec) { return spec.symetrical && spec.symetricType != Sides::Right; }

// The child's side carries over to a symmetrical parent, so a left "Forearm" finds "Left Arm",
// while both arms share an unsymmetrical "Torso". An unknown name gives an empty string.
std::string GeneratorHumanid::getParentName(std::string_view name, bool flip) const {
    const BoneSpecs* parent = GetBoneSpecs(*this, name);
    return parent ? BuiltName(*parent, flip) : std::string();
}

// The pointer leads into boneSpecs, so it must not be kept across a change to that list.
const BoneSpecs* GeneratorHumanid::GetBoneSpecs(const GeneratorHumanid& g, std::string_view name) {
    int i = GetBoneSpecsIndex(g, name);
    return i < 0 ? nullptr : &g.boneSpecs[static_cast<size_t>(i)];
}

int GeneratorHumanid::GetBoneSpecsIndex(const GeneratorHumanid& g, std::string_view name) {
    // With duplicate names the first spec wins.
    for (size_t i = 0; i < g.boneSpecs.size(); ++i)
        if (g.boneSpecs[i].name == name) return static_cast<int>(i);
    return -1;
}

const BoneSpecs* GeneratorHumanid::GetParentLimbBoneSpecs(std::string_view limbParentName) const {
    return GetBoneSpecs(*this, limbParentName);
}

engine::Object* GeneratorHumanid::Child(std::string_view name) const { return object().FindChild(name); }
engine::Object* GeneratorHumanid::Bones() const { return object().FindChild("Bones"); }

// Returns false in every case, so a build step can log and give up in one statement.
bool GeneratorHumanid::Fail(const BoneSpecs& spec, const std::string& problem) const {
    engine::LogError("GeneratorHumanid", object().Path(), ": spec '", spec.name, "': ", problem, "; the rig is incomplete");
    return false;
}

// Visits copies in list order, the unmirrored one before the mirrored one, and stops at the first
// false. List order is what brings a parent's copies up before those of its children.
template <class F>
bool GeneratorHumanid::ForEachCopy(F&& f) {
    for (const BoneSpecs& spec : boneSpecs) {
        if (BuildsUnmirrored(spec) && !f(spec, false)) return false;
        if (BuildsMirrored(spec) && !f(spec, true)) return false;
    }
    return true;
}

// --- Build ----------------------------------------------------------------------------------------

void GeneratorHumanid::Destroy() {
    engine::World& world = object().world();
    auto children = object().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) world.DestroyImmediate(*it);
    // The Muscle sits on this object and outlives its children, so its entries, which refer to the
    // old joints, limbs and bones, have to be cleared separately.
    if (auto* m = GetComponent<Muscle>()) m->jointAnimData.clear();
}

bool GeneratorHumanid::Build(bool /*buildingFromCharacterData*/, bool liveBuild) {
    Destroy();
    if (hasAnimBones) {
        object().world().CreateObject("Bones", &object());
        Muscle* m = GetComponent<Muscle>();
        muscle = m ? m : object().AddComponent<Muscle>();
    }
    // All limbs must exist before the muscle stage starts: the entry for a right limb looks up its
    // left partner, which is built after it.
    if (!ForEachCopy([this](const BoneSpecs& s, bool flip) { return BuildLimb(s, flip); })) return false;
    if (hasAnimBones && !ForEachCopy([this](const BoneSpecs& s, bool flip) { return BuildMuscleEntry(s, flip); }))
        return false;
    ForEachCopy([this](const BoneSpecs& s, bool flip) {
        BuildStrikeAreas(s, flip);
        return true;
    });
    ForEachCopy([this](const BoneSpecs& s, bool flip) {
        if (s.hasSpringWeakner)
            if (engine::Object* limb = Child(BuiltName(s, flip))) limb->AddComponent<SpringWeakner>();
        return true;
    });
    ForEachCopy([this](const BoneSpecs& s, bool flip) {
        BuildPictures(s, flip);
        return true;
    });
    ForEachCopy([this](const BoneSpecs& s, bool flip) {
        BuildLineConnectors(s, flip);
        return true;
    });
    ForEachCopy([this](const BoneSpecs& s, bool flip) {
        BuildAttachments(s, flip);
        return true;
    });
    if (auto* controller = GetComponent<ControllerBase>()) {
        controller->startFacing = startFacingSide;
        controller->color = color;
    }
    if (!WriteController()) return false;
    if (auto* humanid = GetComponent<HumanidController>(); humanid && liveBuild) {
        // Runs after WriteController, so the controller starts with the new measurements and
        // muscle already in place.
        humanid->InitController();
        if (auto* animator = GetComponent<engine::Animator>()) {
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        }
    }
    return true;
}

// Hands the measurements of the rig to the fighter's controller. An object without a
// HumanidController passes, since it needs none of them.
bool GeneratorHumanid::WriteController() {
    auto* humanid = GetComponent<HumanidController>();
    if (!humanid) return true;
    // Counts the matches first because GetBoneSpecs would quietly take the first of several
    // duplicates.
    auto once = [&](std::string_view name) -> const BoneSpecs* {
        int count = static_cast<int>(std::count_if(boneSpecs.begin(), boneSpecs.end(),
                                                   [&](const BoneSpecs& s) { return s.name == name; }));
        if (count != 1) {
            engine::LogError("GeneratorHumanid", object().Path(), ": a fighter rig needs exactly one spec named '", name,
                             "', found ", count);
            return nullptr;
        }
        return GetBoneSpecs(*this, name);
    };
    const BoneSpecs* torso = once("Torso");
    const BoneSpecs* arm = once("Arm");
    const BoneSpecs* forearm = once("Forearm");
    if (!torso || !arm || !forearm) return false;
    humanid->standingDistance = kStandingDistance;
    humanid->groundedDistance = kGroundedDistance;
    // Turns a position along the torso, 0 to 1 from its base, into a distance from its middle.
    // With length 2 and 0.75 along, mix gives 0.25 and the result is 0.5; halfway along gives 0.
    humanid->armDistAlongTorso = torso->length * glm::mix(-0.5f, 0.5f, arm->percentAlongPosition);
    humanid->rightForearmLength = forearm->length;
    humanid->outlineBlackBlendAmount = outlineBlackBlendAmount;
    humanid->muscle = muscle;
    return true;
}

// Puts the limb's base in place first, then moves the limb to its middle and adds the physics
// parts. The parent limb must already have its body, since the joint connects to it.
bool GeneratorHumanid::BuildLimb(const BoneSpecs& spec, bool flip) {
    float angle = BuildAngle(spec, flip);
    engine::World& world = object().world();
    engine::Object* limb = world.CreateObject(BuiltName(spec, flip), &object());
    limb->tag = "Limb";
    limb->layer = object().layer;
    engine::Object* parentLimb = nullptr;
    if (spec.limbParent != kNone) {
        std::string parentName = getParentName(spec.limbParent, flip);
        if (parentName.empty()) return Fail(spec, "limbParent '" + spec.limbParent + "' names no spec");
        // If the parent exists on the other side alone, this stays null and the limb is built like
        // one without a parent.
        parentLimb = Child(parentName);
    }
    engine::Transform& t = limb->transform();
    if (hasAnimBones) {
        if (!PlaceOnBones(spec, flip, angle, *limb)) return false;
    } else {
        t.SetPosition(parentLimb ? parentLimb->transform().position() : transform().position());
        if (parentLimb) {
            const BoneSpecs* parentSpec = GetParentLimbBoneSpecs(spec.limbParent);
            float parentLength = parentSpec ? parentSpec->length : 0;
            t.SetLocalPosition(t.localPosition() - Along(angle, parentLength / 2) +
                               Along(angle, parentLength * spec.percentAlongPosition));
        }
    }
    // Until here the position is the limb's base, but its origin is its middle, so it moves half a
    // length along its own direction: length 2 at 90 degrees goes from (0, 0) to (0, 1).
    t.SetLocalPosition(t.localPosition() + Along(angle, spec.length / 2));
    t.SetLocalEulerAngles({0, 0, angle});
    AddCollider(spec, *limb);
    AddBody(spec, *limb);
    if (parentLimb || spec.hasNoneParentedHinge) AddJoint(spec, flip, *limb, parentLimb);
    // These components go on limbs that have a collider; a limb with shape `none` gets none of
    // them, even if its spec asks for them.
    if (spec.physShape != PhysShape::none) AddContactComponents(spec, *limb);
    return true;
}

// Makes the bone for this copy, hangs it on its parent bone or on "Bones", and gives the limb the
// bone's base position, which BuildLimb then shifts to the middle.
bool GeneratorHumanid::PlaceOnBones(const BoneSpecs& spec, bool flip, float angle, engine::Object& limb) {
    engine::Object* bones = Bones();
    engine::Object* parentBone = nullptr;
    if (spec.boneParent != kNone) {
        std::string parentName = getParentName(spec.boneParent, flip);
        engine::Transform* found = parentName.empty() ? nullptr : Quor::FindDeepChild(bones->transform(), parentName);
        // A parent listed earlier can still be absent here if it was built for the other side
        // alone; that ends the build.
        if (!found) return Fail(spec, "boneParent '" + spec.boneParent + "' has no bone built before it");
        parentBone = &found->object();
    }
    engine::Object* node = parentBone ? parentBone : bones;
    engine::World& world = object().world();
    // Bone and limb share one name. They stay apart because limbs are looked up among this
    // object's children and bones by a search below "Bones".
    engine::Object* boneObject = world.CreateObject(BuiltName(spec, flip));
    auto* bone = boneObject->AddComponent<engine::Bone2D>();
    bone->length = spec.length;
    // The angle is set in world space before parenting, and parenting keeps it, so initialRotation
    // is not relative to the parent bone.
    boneObject->transform().SetPositionAndRotation(node->transform().position(), engine::QuatFromZDegrees(angle));
    boneObject->transform().SetParent(&node->transform(), true);
    auto* parentBone2d = parentBone ? parentBone->GetComponent<engine::Bone2D>() : nullptr;
    // Moves the base along the parent bone's x axis, leaving the rotation alone: a parent of
    // length 0.5 with percentAlongPosition 1 gives x 0.5, the parent's tip.
    if (parentBone2d) boneObject->transform().SetLocalPosition({parentBone2d->length * spec.percentAlongPosition, 0, 0});
    if (spec.giveIk) {
        if (parentBone2d) parentBone2d->SetChildBone(bone);
        engine::Object* ik = world.CreateObject(BuiltName(spec, flip) + " IK");
        ik->AddComponent<engine::IKLimb2D>()->target.Set(boneObject);
        ik->transform().SetPosition(bone->EndPosition());
        // The IK object starts at the bone's tip but hangs on "Bones", not on the bone it
        // controls, so turning that bone does not carry it along.
        ik->transform().SetParent(&bones->transform(), true);
    }
    limb.transform().SetPosition(boneObject->transform().position());
    return true;
}

// Limbs extend along their local x, so the length goes on that axis in the box and the capsule.
void GeneratorHumanid::AddCollider(const BoneSpecs& spec, engine::Object& limb) const {
    float width = spec.customBoneWidth ? spec.boneWidth : defaultBoneWidth;
    switch (spec.physShape) {
        case PhysShape::box:
            limb.AddComponent<engine::BoxCollider>()->SetSize({spec.length, width, defaultBoneDepth});
            break;
        case PhysShape::circle:
            // The length serves as the diameter: 0.4 gives a radius of 0.2, and the width plays no
            // part.
            limb.AddComponent<engine::SphereCollider>()->SetRadius(spec.length / 2);
            break;
        case PhysShape::capsule: {
            auto* capsule = limb.AddComponent<engine::CapsuleCollider>();
            capsule->SetDirection(engine::CapsuleDirection::X);
            capsule->SetRadius(width / 2);
            capsule->SetHeight(spec.length);
            break;
        }
        case PhysShape::none:
            break;
    }
}

void GeneratorHumanid::AddContactComponents(const BoneSpecs& spec, engine::Object& limb) const {
    if (spec.hasWallCollisionSound) limb.AddComponent<WallCollisionSoundEvent>()->impactSoundGroup = spec.wallImpactSoundGroup;
    if (spec.hasDustKicker) limb.AddComponent<DustKicker>()->dustPrefab = spec.dustPrefab;
    if (spec.hasSplitsDustKicker) limb.AddComponent<SplitsDustKicker>()->dustPrefab = spec.dustPrefab;
}

// A spec's own mass or drag counts only with its custom flag set; otherwise the rig's default
// applies.
void GeneratorHumanid::AddBody(const BoneSpecs& spec, engine::Object& limb) const {
    auto* body = limb.AddComponent<engine::Rigidbody>();
    body->SetConstraints({false, false, spec.freezeRotationZ});
    body->SetMass(spec.customLimbMass ? spec.limbMass : defaultLimbMass);
    body->SetDrag(spec.customLimbDrag ? spec.limbDrag : defaultLimbDrag);
    body->SetCollisionDetectionMode(spec.collisionDetectionMode);
    body->SetKinematic(spec.isKinematic);
    if (spec.hasIncreasedSolvers) body->SetSolverIterations(2 * engine::physics_config::kSolverIterations);
}

void GeneratorHumanid::AddJoint(const BoneSpecs& spec, bool flip, engine::Object& limb, engine::Object* parentLimb) const {
    auto* joint = limb.AddComponent<engine::ConfigurableJoint>();
    joint->SetProjectionMode(engine::JointProjectionMode::PositionAndRotation);
    // The primary axis is z, so the "angular X" drive and limits below act on rotation in the
    // picture plane.
    joint->SetAxes({0, 0, 1}, {0, 1, 0});
    joint->SetConnectedBody(parentLimb ? parentLimb->GetComponent<engine::Rigidbody>() : nullptr);
    // The anchor is in the limb's own space, and this is its base: -1 for a length of 2. It
    // matches the half-length shift in BuildLimb, so the joint sits where the limb was attached.
    joint->SetAnchor({-spec.length / 2, 0, 0});
    if (spec.useSpring) {
        // The drive is read, changed in two values and written back, so its other settings
        // survive.
        engine::JointDrive drive = joint->angularXDrive();
        drive.positionSpring = spec.customSpring ? spec.spring : defaultSpring;
        drive.positionDamper = spec.customDamper ? spec.damper : defaultDamper;
        joint->SetAngularXDrive(drive);
    }
    if (spec.useLimits) {
        bool mirror = flip && spec.symeticrLimits;
        joint->SetAngularXMotion(engine::JointMotion::Limited);
        // Mirroring negates the limits and also swaps them, which keeps the lower one first: -20
        // to 90 becomes -90 to 20.
        joint->SetAngularXLimits(mirror ? -spec.limitMax : spec.limitMin, mirror ? -spec.limitMin : spec.limitMax);
    }
}

// Adds the entry that links a limb's joint to the bone of the same name. A limb without a joint
// gets no entry, and that is not a failure.
bool GeneratorHumanid::BuildMuscleEntry(const BoneSpecs& spec, bool flip) {
    engine::Object* limb = Child(BuiltName(spec, flip));
    auto* joint = limb ? limb->GetComponent<engine::ConfigurableJoint>() : nullptr;
    if (!joint) return true;
    JointAnimData entry(true);
    entry.useSymetricAnim = spec.useSymetricAnim;
    if (spec.useSymetricAnim) {
        engine::Object* partner = Child(BuiltName(spec, !flip));
        // Stays null when the other side is not built.
        entry.symetricJoint = partner ? partner->GetComponent<engine::ConfigurableJoint>() : nullptr;
        entry.leadGroup = spec.leadGroup;
    } else {
        entry.ignoreFacingAnim = spec.ignoreFacingAnim;
    }
    if (spec.counterParentLimbRotation && spec.limbParent != kNone) entry.parentLimb = Child(getParentName(spec.limbParent, flip));
    entry.limbJoint = joint;
    engine::Transform* bone = Quor::FindDeepChild(Bones()->transform(), BuiltName(spec, flip));
    if (!bone) return Fail(spec, "no bone was built for it");
    entry.bone = &bone->object();
    // This angle is relative to the parent bone, unlike the spec's initialRotation, and is read
    // while the skeleton is still in its build pose.
    entry.initialEulerAngle = bone->localEulerAngles().z;
    entry.limb = limb;
    std::vector<JointAnimData>& list = muscle->jointAnimData;
    // A "Hand" built on the right alone puts an extra entry in front of its own, which moves its
    // entry and the later ones up by one index. Code that uses positions in this list depends on
    // that.
    if (spec.name == "Hand" && !flip && spec.symetricType == Sides::Right) list.emplace_back(false);
    list.push_back(entry);
    return true;
}

// Problems here are logged but do not stop the build, so the rig can end up without strike areas.
// A missing prefab is reported only if this copy wants an area.
void GeneratorHumanid::BuildStrikeAreas(const BoneSpecs& spec, bool flip) {
    engine::Object* limb = Child(BuiltName(spec, flip));
    const engine::Template* prefab = strikeAreaPrefab.Get();
    if (!limb) return;
    for (const StrikeAreaSettings& settings : spec.strikeAreas) {
        if (!SideBuilt(settings.symetricSide, flip)) continue;
        if (!prefab) {
            engine::LogError("GeneratorHumanid", object().Path(), ": no strikeAreaPrefab for the strike areas of '",
                             limb->name, "'");
            return;
        }
        engine::Object* instance = object().world().Instantiate(*prefab);
        auto* area = instance->GetComponent<StrikeArea>();
        if (!area) {
            engine::LogError("GeneratorHumanid", strikeAreaPrefab.path(), ": the strike-area template has no StrikeArea");
            // Removes the useless instance so it does not stay behind in the world. The remaining
            // settings are skipped, as they would use the same template.
            object().world().DestroyImmediate(instance);
            return;
        }
        // The offset counts from the limb's middle: for length 2, 0.5 gives 1, which is the tip,
        // and a negative value lies towards the base.
        area->Setup(*limb, spec.length * settings.strikePercentFromLimbMid);
        area->radius = settings.strikeAreaRadius;
        area->rectHalfExtents = settings.strikeAreaRectHalfExtents;
        area->id = settings.id;
        area->shape = settings.shape;
    }
}
