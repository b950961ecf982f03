#pragma once
// The base of every fighter-like object in a level (the rag-doll fighter, the training dummy,
// the bonus targets): its team, placement, colour, facing and state flags, and the six
// operations through which the round cycle sets it up, walks it to its spawn point and switches
// it on and off, called in this order over a level:
//   InitController once after the build; each round ResetForSetupRound, MoveToSpawn (which
//   calls MoveControllerSetup at the start and end of the walk), then Activate and Deactivate.
// Overrides of the first three call the base first; the base of the last three does nothing.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/graph/BehaviourTree.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "game/fighter/AttachmentInterfaces.h"
#include "game/fighter/HumanidTypes.h"

class ControllerBase : public engine::Component {
public:
    enum class Team { One = 0, Two = 1 };
    enum class ActionStates { None = 0, AttackWindUp = 1, Attacking = 2, Defending = 3 };
    enum class MovementStates { None = 0, WalkForward = 1, WalkBack = 2, DashForward = 3, DashBack = 4 };
    enum class InputMoveSets { original = 0, v2 = 1 };
    enum class HumanidType { original = 0, midboss = 1, boss = 2 };

    /// The active attachments found under the object by InitController (components that
    /// implement IActiveAttachment); empty until then.
    std::vector<engine::Handle<engine::Component>> activeAttachments;
    /// Run-time team, 1 or 2, written by the level build.
    int team = 0;
    /// Started when the fighter is activated as AI; empty: the tree of its behaviour-tree owner.
    engine::AssetRef<engine::BehaviourTree> behaviourTree;
    ActionStates actionState = ActionStates::None;
    MovementStates movementState = MovementStates::None;
    /// The object's own animator, cached by InitController.
    engine::Handle<engine::Animator> animator;
    /// The body's root limb; each subclass's InitController sets it. Its x decides who is closest.
    engine::Handle<engine::Rigidbody> root;
    /// World position the object walks to at round set-up; written by the level build.
    engine::Vec2 spawnPosition{0, 0};
    /// Body colour, copied from the rig generator at the build.
    engine::Color color{1, 1, 1, 1};
    /// Side the object faces when placed: copied from the rig generator, toggled by the level
    /// builder when it mirrors a fighter for the other team, handed to every attachment.
    HumanidTypes::FacingSide startFacing = HumanidTypes::FacingSide::Left;
    bool inputMoveSetHasBeenSet = false;
    InputMoveSets inputMoveSet = InputMoveSets::original;
    bool aimAssistImmune = false;
    HumanidType humanidType = HumanidType::original;
    bool excludeFromPreventPass = false;
    bool hasThrowingKnifeInHand = false;
    bool hasBat = false;
    /// Slot in the team's list of the level, 0 first; written by the level build.
    int teamMemberIndex = 0;
    bool isKnockedOut = false;

    static void Fields(engine::FieldList<ControllerBase>& f);

    engine::Animator* Animator() const { return animator.Get(); }
    engine::Color Color() const { return color; }
    void SetColor(engine::Color value) { color = value; }
    /// The button-to-move mapping: on the first read after InitController, v2 when the
    /// animator's controller name contains "v2" (case-sensitive). Without an animator the
    /// stored value is returned and derivation waits for one.
    InputMoveSets InputMoveSet();
    /// Stores the mapping without marking it derived.
    void SetInputMoveSet(InputMoveSets value) { inputMoveSet = value; }

    /// Caches the animator, collects the active attachments and calls init(startFacing) on
    /// each in the order found, then Init(startFacing) on every IAttachmentInit.
    virtual void InitController();
    /// Forwards to each cached active attachment (none before InitController).
    virtual void ResetForSetupRound();
    /// Walks to spawnPosition over this many seconds; the base forwards to the attachments.
    virtual void MoveToSpawn(float moveToSpawnTime);
    virtual void MoveControllerSetup(bool /*isEndOfMove*/) {}
    virtual void Deactivate(bool /*isAi*/) {}
    virtual void Activate(bool /*isAi*/) {}

protected:
    template <class F> void ForEachActiveAttachment(F&& f);
};

template <class F>
void ControllerBase::ForEachActiveAttachment(F&& f) {
    for (auto& handle : activeAttachments)
        if (auto* attachment = dynamic_cast<IActiveAttachment*>(handle.Get())) f(*attachment);
}

template <>
struct engine::EnumNames<ControllerBase::Team> {
    using T = ControllerBase::Team;
    static constexpr EnumName<T> names[] = {{T::One, "One"}, {T::Two, "Two"}};
};
template <>
struct engine::EnumNames<ControllerBase::ActionStates> {
    using T = ControllerBase::ActionStates;
    static constexpr EnumName<T> names[] = {
        {T::None, "None"}, {T::AttackWindUp, "AttackWindUp"}, {T::Attacking, "Attacking"}, {T::Defending, "Defending"}};
};
template <>
struct engine::EnumNames<ControllerBase::MovementStates> {
    using T = ControllerBase::MovementStates;
    static constexpr EnumName<T> names[] = {{T::None, "None"},
                                            {T::WalkForward, "WalkForward"},
                                            {T::WalkBack, "WalkBack"},
                                            {T::DashForward, "DashForward"},
                                            {T::DashBack, "DashBack"}};
};
template <>
struct engine::EnumNames<ControllerBase::InputMoveSets> {
    using T = ControllerBase::InputMoveSets;
    static constexpr EnumName<T> names[] = {{T::original, "original"}, {T::v2, "v2"}};
};
template <>
struct engine::EnumNames<ControllerBase::HumanidType> {
    using T = ControllerBase::HumanidType;
    static constexpr EnumName<T> names[] = {{T::original, "original"}, {T::midboss, "midboss"}, {T::boss, "boss"}};
};
