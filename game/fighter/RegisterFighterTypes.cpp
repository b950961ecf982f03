/*
 * Fills the type registry with the component types a fighter is built from: the engine's physics
 * and animation types first, then the combat types, then the fighter's own. Each entry ties a name
 * to a C++ type and, for some, an order among the other components. Types that go through
 * RegisterChecked get their read function wrapped with a validation step, while those passed
 * straight to Register keep the reader they were given.
 */
#include "game/fighter/RegisterFighterTypes.h"

#include "engine/anim/AnimSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/TypeRegistry.h"
#include "game/combat/CombatManager.h"
#include "game/control/CharacterCreationManager.h"
#include "game/combat/RegisterCombatTypes.h"
#include "game/control/PlayerInput.h"
#include "game/fighter/AnimationOverride.h"
#include "game/fighter/AttachementBase.h"
#include "game/fighter/ClothNode.h"
#include "game/fighter/DustKicker.h"
#include "game/fighter/Eyes.h"
#include "game/fighter/FaceAttachment.h"
#include "game/fighter/GeneratorHumanid.h"
#include "game/fighter/HumanidController.h"
#include "game/fighter/JointFix.h"
#include "game/fighter/LimbLineConnector.h"
#include "game/fighter/Muscle.h"
#include "game/fighter/NonColoredFaceAttachment.h"
#include "game/fighter/OutOfBoundsPhysics.h"
#include "game/fighter/PlayerColoredAttachment.h"
#include "game/fighter/SplitsDustKicker.h"
#include "game/fighter/SpringWeakner.h"
#include "game/fighter/SpriteSwaper.h"
#include "game/fighter/VerletCloth.h"
#include "game/fighter/WallCollisionSoundEvent.h"
#include "game/seams/AiInput.h"
#include "game/seams/HumanidDebug.h"

namespace {
// Input sources press their buttons before the fighters read them; strike areas test after.
constexpr int kInputOrder = -20;
// With input sources at -20 and fighters at 10, a button set by an input component is already
// there when the fighter reads it in the same step. Moving either number past the other would make
// fighters act on the previous step's buttons.
constexpr int kFighterOrder = 10;

/// Registers T and runs its CheckAuthored after every read, so bad tuning fails at load.
template <class T>
void RegisterChecked(const char* name, int order = 0) {
    // Held by reference because the wrapped reader has to land in the registry's own entry;
    // changing a copy would leave the type unchecked.
    engine::TypeInfo& info = engine::TypeRegistry::Register<T>(name, order);
    // The capture copies the existing reader before the assignment replaces it, so the new reader
    // calls the old one and not itself. The check runs second because it needs the fields already
    // filled in. The cast is not verified at run time; it holds because this reader belongs to T's
    // entry.
    info.read = [read = info.read](engine::Component& c, const engine::Json& j, engine::ReadContext& ctx) {
        read(c, j, ctx);
        static_cast<T&>(c).CheckAuthored(ctx);
    };
}
}  // namespace

void RegisterFighterTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    RegisterCombatTypes();
    using engine::TypeRegistry;
    RegisterChecked<HumanidController>("HumanidController", kFighterOrder);
    // A static call, made once for the type and not once per fighter.
    HumanidController::RegisterHitResponses();
    RegisterChecked<GeneratorHumanid>("GeneratorHumanid");
    RegisterChecked<CombatManager>("CombatManager");
    RegisterChecked<CharacterCreationManager>("CharacterCreationManager");
    TypeRegistry::Register<Muscle>("Muscle");
    TypeRegistry::Register<JointFix>("JointFix");
    TypeRegistry::Register<AnimationOverride>("AnimationOverride");
    TypeRegistry::Register<PlayerInput>("PlayerInput", kInputOrder);
    TypeRegistry::Register<AttachementBase>("AttachementBase");
    TypeRegistry::Register<PlayerColoredAttachment>("PlayerColoredAttachment");
    TypeRegistry::Register<FaceAttachment>("FaceAttachment");
    TypeRegistry::Register<NonColoredFaceAttachment>("NonColoredFaceAttachment");
    TypeRegistry::Register<SpriteSwaper>("SpriteSwaper");
    TypeRegistry::Register<Eyes>("Eyes");
    TypeRegistry::Register<LimbLineConnector>("LimbLineConnector");
    TypeRegistry::Register<SpringWeakner>("SpringWeakner");
    TypeRegistry::Register<WallCollisionSoundEvent>("WallCollisionSoundEvent");
    TypeRegistry::Register<DustKicker>("DustKicker");
    TypeRegistry::Register<SplitsDustKicker>("SplitsDustKicker");
    TypeRegistry::Register<OutOfBoundsPhysics>("OutOfBoundsPhysics");
    TypeRegistry::Register<ClothNode>("ClothNode");
    // The registered name leaves out the Verlet namespace, so it differs from the C++ name.
    RegisterChecked<Verlet::Cloth>("Cloth");
    // Stand-ins until their own systems land.
    TypeRegistry::Register<AiInput>("AiInput", kInputOrder);
    TypeRegistry::Register<HumanidDebug>("HumanidDebug");
}
