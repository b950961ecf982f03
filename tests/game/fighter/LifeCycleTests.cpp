/*
 * Takes a spawned fighter through activation, limp limbs, knock-out, the walk to the next spawn
 * and destruction, and checks what a call does at once and what it leaves for later frames. The
 * LifeCycle fixture holds the world, one fighter and the limp time; joint drives are read through
 * limbDatas, indexed by the Rbs value. Much of this runs on timers, so tests advance the world by
 * fractions or multiples of a duration and look before or after a timer is due. The attachment
 * test at the end records calls in a shared list to check their order.
 */
#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "engine/anim/Animator.h"
#include "game/control/PlayerInput.h"
#include "game/seams/AiInput.h"

using namespace engine;
using fighter_world::FighterWorld;
using Rbs = HumanidController::Rbs;

namespace {
int I(Rbs r) { return static_cast<int>(r); }

class LifeCycle : public ::testing::Test {
protected:
    // Only for limbs that have a joint, because cj is dereferenced unchecked.
    ConfigurableJoint& Joint(Rbs limb) { return *fighter->limbDatas[static_cast<size_t>(I(limb))].cj.Get(); }
    float Spring(Rbs limb) { return Joint(limb).angularXDrive().positionSpring; }
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    // Read from the arena's combat manager, so it must stay below arena; the tests scale their
    // waits by it and hold if the tuning changes.
    float limpTime = arena.combatManager->limpLimbTime;
};
}  // namespace

TEST_F(LifeCycle, ALimbHitAgainWhileLimpStaysLimpAFullTimeAndGetsItsFirstSpringBack) {
    arena.Frames(1);
    fighter->SetAngularXDriveSpring(I(Rbs::Left_Arm), 1500);
    fighter->StartLimpLimb(I(Rbs::Left_Arm));
    EXPECT_EQ(Spring(Rbs::Left_Arm), 0);
    EXPECT_TRUE(fighter->hasALimpLimb);
    EXPECT_TRUE(fighter->Animator()->GetBool("LimpLimbs"));
    // A drive write while limp is parked, and the second hit keeps the spring of before the first.
    fighter->SetAngularXDriveSpring(I(Rbs::Left_Arm), 700);
    arena.Seconds(limpTime * 0.5f);
    fighter->StartLimpLimb(I(Rbs::Left_Arm));
    // With a limp time of T, the second hit came at 0.5T and this is 1.25T. The first restore, due
    // at T, must not have fired; the second is due at 1.5T, and the next check comes at 1.75T.
    arena.Seconds(limpTime * 0.75f);
    EXPECT_TRUE(fighter->limpLimbs[static_cast<size_t>(I(Rbs::Left_Arm))]);
    EXPECT_EQ(Spring(Rbs::Left_Arm), 0);
    arena.Seconds(limpTime * 0.5f);
    EXPECT_FALSE(fighter->limpLimbs[static_cast<size_t>(I(Rbs::Left_Arm))]);
    // The parked write of 700 comes back, not the 1500 from before the hit and not the 0 that the
    // second hit found on the joint.
    EXPECT_EQ(Spring(Rbs::Left_Arm), 700);
    EXPECT_FALSE(fighter->hasALimpLimb);
    EXPECT_FALSE(fighter->Animator()->GetBool("LimpLimbs"));
}

TEST_F(LifeCycle, AKnockOutCancelsPendingRestoresAndRestoringThenDoesNothing) {
    fighter->TestLimpLimbs();
    fighter->KnockedOut();
    arena.Frames(1);
    // Twice the limp time is well past the moment the restores were due, so a surviving timer
    // would show as a spring above zero.
    arena.Seconds(limpTime * 2);
    for (Rbs limb : {Rbs::Left_Arm, Rbs::Left_Forearm, Rbs::Right_Arm, Rbs::Right_Forearm}) {
        EXPECT_FALSE(fighter->limpLimbs[static_cast<size_t>(I(limb))]);
        EXPECT_EQ(Spring(limb), 0);
    }
    // The limb is no longer marked limp, so a direct restore must not give a knocked-out arm its
    // spring back.
    fighter->RestoreLimpLimb(I(Rbs::Left_Arm));
    EXPECT_EQ(Spring(Rbs::Left_Arm), 0);
}

TEST_F(LifeCycle, DriveWritesToALimbWithoutJointAreParked) {
    fighter->StartLimpLimb(I(Rbs::Root));
    fighter->StartLimpLimb(I(Rbs::Left_Hand));
    fighter->SetSpringUseSpring(I(Rbs::Left_Hand), true);
    fighter->SetAngularXDriveBoth(I(Rbs::Left_Hand), 5, 6);
    // 99 is no limb index; the call has to come back without a crash.
    fighter->SetAngularXDriveBoth(99, 5, 6);
    const LimbData& hand = fighter->limbDatas[static_cast<size_t>(I(Rbs::Left_Hand))];
    EXPECT_EQ(hand.unusedSpringValue, 5);
    EXPECT_EQ(hand.unusedDamperValue, 6);
}

TEST_F(LifeCycle, ArmDampersTakeTheValueOrMinusOneForTheirInitialOnes) {
    fighter->SetBothArmSpringDamper(12);
    for (Rbs arm : {Rbs::Left_Arm, Rbs::Left_Forearm, Rbs::Right_Arm, Rbs::Right_Forearm})
        EXPECT_EQ(Joint(arm).angularXDrive().positionDamper, 12);
    // -1 is a marker and not a damper value: each arm joint goes back to its own initialDamper.
    fighter->SetBothArmSpringDamper(-1);
    for (Rbs arm : {Rbs::Left_Arm, Rbs::Left_Forearm, Rbs::Right_Arm, Rbs::Right_Forearm})
        EXPECT_EQ(Joint(arm).angularXDrive().positionDamper, fighter->limbDatas[static_cast<size_t>(I(arm))].initialDamper);
    // Index 1 is Torso, which the arm setter must not touch.
    EXPECT_EQ(Joint(Rbs::Torso).angularXDrive().positionDamper, fighter->limbDatas[1].initialDamper);
}

TEST(KnockOut, LegAndShinLimitsForBothFacings) {
    struct Case {
        Rbs limb;
        float low, high;  // as written for a fighter facing left
    };
    const Case cases[] = {{Rbs::Left_Leg, -110, 100}, {Rbs::Right_Leg, -100, 110}, {Rbs::Left_Shin, -170, 0}, {Rbs::Right_Shin, -160, 0}};
    for (int team : {1, 2}) {
        FighterWorld arena;
        HumanidController* f = arena.Spawn(team, 0);
        arena.Frames(1);  // the first frame aligns facingRight with startFacing
        f->KnockedOut();
        for (int twice = 0; twice < 2; ++twice) {
            for (const Case& c : cases) {
                auto* joint = f->limbDatas[static_cast<size_t>(I(c.limb))].cj.Get();
                EXPECT_EQ(joint->angularXMotion(), JointMotion::Limited);
                // Facing right mirrors the table by negating and swapping the limits: Left_Leg
                // -110..100 becomes -100..110, and Left_Shin -170..0 becomes 0..170.
                EXPECT_EQ(joint->lowAngularXLimit(), team == 1 ? -c.high : c.low) << team;
                EXPECT_EQ(joint->highAngularXLimit(), team == 1 ? -c.low : c.high) << team;
                EXPECT_EQ(joint->angularXLimitSpring().spring, 50);
                // Undoes the limit so that the second pass can only succeed if the next KnockedOut
                // sets it again.
                joint->SetAngularXMotion(JointMotion::Free);
            }
            f->KnockedOut();  // a later knock-out limits them again with the same values
        }
    }
}

// KnockedOut itself leaves the fighter active; a step late in the same frame switches it off, and
// has to run once however many calls came before it.
TEST_F(LifeCycle, TwoKnockOutsInAFrameGiveOneLateStep) {
    fighter->Activate(false);
    fighter->KnockedOut();
    fighter->KnockedOut();
    EXPECT_TRUE(fighter->isActive);  // still active until late in the frame
    arena.Frames(1);
    EXPECT_TRUE(fighter->isKnockedOut);
    EXPECT_FALSE(fighter->isActive);
    EXPECT_FALSE(fighter->wasKnockedOutThisFrame);
    EXPECT_EQ(Spring(Rbs::Torso), 0);
    EXPECT_TRUE(fighter->Animator()->GetBool("Deactivated"));
    // A second late step would take the drive written now away again.
    fighter->SetSpringUseSpring(I(Rbs::Torso), true);
    fighter->SetAngularXDriveSpring(I(Rbs::Torso), 30);
    arena.Frames(1);
    EXPECT_EQ(Spring(Rbs::Torso), 30);
}

TEST_F(LifeCycle, AKnockedOutBodyFreezesWhereItLeavesTheView) {
    fighter->KnockedOut();
    arena.Frames(1);
    Rigidbody* root = fighter->root.Get();
    EXPECT_FALSE(root->isKinematic());
    root->transform().SetPosition({30, 3, 0});
    arena.Frames(2);
    EXPECT_TRUE(root->isKinematic());
    Vec3 frozen = root->transform().position();
    // Were the root still dynamic, gravity would move it during these frames.
    arena.Frames(30);
    EXPECT_LT(glm::length(root->transform().position() - frozen), 1e-4f);
}

TEST_F(LifeCycle, TheWalkToSpawnIsWeakKinematicAndPassesThroughThenStands) {
    fighter->spawnPosition = {2, fighter_world::kHipHeight};
    fighter->ResetForSetupRound();
    fighter->MoveToSpawn(0.5f);
    // Checked without advancing a frame: the kinematic root, the weak springs and the ignored
    // layer pairs must be in place as soon as MoveToSpawn returns.
    EXPECT_TRUE(fighter->root->isKinematic());
    EXPECT_EQ(Spring(Rbs::Left_Leg), 1);
    EXPECT_EQ(Spring(Rbs::Torso), 10);
    EXPECT_TRUE(arena.physics->GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(arena.physics->GetIgnoreLayerCollision(9, 12));
    // The walk of 0.5 s is over by now, so the root is dynamic again and may sway, which is why x
    // only has to come within 0.25 of 2.
    arena.Seconds(0.7f);
    EXPECT_FALSE(fighter->root->isKinematic());
    EXPECT_NEAR(fighter->root->transform().position().x, 2 + 0.0f, 0.25f);
    EXPECT_EQ(Spring(Rbs::Left_Leg), fighter->limbDatas[static_cast<size_t>(I(Rbs::Left_Leg))].initialSpring);
    EXPECT_FALSE(arena.physics->GetIgnoreLayerCollision(8, 9));
}

TEST_F(LifeCycle, ALimbLimpAtTheRoundsEndIsWeakDuringTheWalkAndStandsAfterIt) {
    arena.Frames(1);
    fighter->StartLimpLimb(I(Rbs::Right_Arm));
    fighter->ResetForSetupRound();
    // With a limp time of T the walk lasts 2T. The check at 1.5T falls after the old restore time
    // T but still inside the walk, so the arm must have the walk's spring of 1; at 2.5T the walk
    // is over and the initial spring is back.
    fighter->MoveToSpawn(limpTime * 2);
    EXPECT_FALSE(fighter->hasALimpLimb);
    EXPECT_FALSE(fighter->limpLimbs[static_cast<size_t>(I(Rbs::Right_Arm))]);
    arena.Seconds(limpTime * 1.5f);  // past the moment its old restore was due
    EXPECT_EQ(Spring(Rbs::Right_Arm), 1);
    EXPECT_EQ(Spring(Rbs::Right_Arm), Spring(Rbs::Left_Arm));
    arena.Seconds(limpTime);
    EXPECT_EQ(Spring(Rbs::Right_Arm), fighter->limbDatas[static_cast<size_t>(I(Rbs::Right_Arm))].initialSpring);
}

TEST_F(LifeCycle, ADeactivatedFighterNeverTurnsAttackingFromAnOpenCancelWindow) {
    fighter->Activate(false);
    // Opens a window that ends on a timer. Deactivating before it runs out must keep that timer
    // from changing the action state, so the wait covers twice its length.
    fighter->DoAnimIsCancelableDoubleDownBuffer();
    fighter->Deactivate(false);
    arena.Seconds(fighter->doubleDownBuffer * 2);
    EXPECT_EQ(fighter->actionState, ControllerBase::ActionStates::None);
}

TEST_F(LifeCycle, ALimbWaitingOnTheFloorForItsLayerGetsItBackAtTheRoundReset) {
    Object& shin = fighter->rbs[static_cast<size_t>(I(Rbs::Left_Shin))]->object();
    const int passThrough = Layers::NameToLayer("Pass Through");
    fighter->DoLayerSwitch(shin, passThrough);
    shin.transform().SetPosition({0, -0.45f, 0});  // sunk into the floor: never safe
    // Only asks for the layer back: while the shin overlaps the floor the request stays queued in
    // objectsToRenableCollisionWhensafe.
    fighter->RestoreLayerSafely(shin);
    arena.Frames(1);
    EXPECT_EQ(shin.layer, passThrough);
    // The reset does not wait for a free spot. The shin is still in the floor, yet it gets the
    // fighter's layer and the queue is emptied.
    fighter->ResetForSetupRound();
    EXPECT_EQ(shin.layer, fighter->object().layer);
    EXPECT_TRUE(fighter->objectsToRenableCollisionWhensafe.empty());
}

TEST_F(LifeCycle, ActivationTakesTheWantedInputSourceOrDoesNothing) {
    // The argument picks the source: false takes PlayerInput, true takes AiInput, each with its
    // own double-down buffer from the combat manager.
    fighter->Activate(false);
    EXPECT_EQ(fighter->input.Get(), fighter->GetComponent<PlayerInput>());
    EXPECT_EQ(fighter->doubleDownBuffer, arena.combatManager->humanidDoubleDownBuffer);
    fighter->Deactivate(false);
    EXPECT_EQ(fighter->input.Get(), nullptr);
    fighter->Activate(true);
    EXPECT_EQ(fighter->input.Get(), fighter->GetComponent<AiInput>());
    EXPECT_EQ(fighter->doubleDownBuffer, arena.combatManager->aiDoubleDownBuffer);
    fighter->Deactivate(true);
    // Gone at once, so the next Activate(true) finds no AiInput and must leave the fighter
    // inactive with no input instead of falling back to PlayerInput.
    arena.world->DestroyImmediate(fighter->GetComponent<AiInput>());
    fighter->Activate(true);
    EXPECT_FALSE(fighter->isActive);
    EXPECT_EQ(fighter->input.Get(), nullptr);
}

TEST_F(LifeCycle, DestroyingTheFighterKillsItsPendingTimers) {
    fighter->TestLimpLimbs();
    fighter->MoveToSpawn(2);
    // Shows that timers were pending at all; without this the zero below would prove nothing.
    EXPECT_GT(engine::Tweens().ActiveCount(), 0);
    arena.world->Destroy(&fighter->object());
    arena.Frames(2);
    EXPECT_EQ(engine::Tweens().ActiveCount(), 0);
}

namespace {
// Shared by both attachment types and never emptied by them, so a test has to clear it before the
// calls it wants to record.
std::vector<std::string> calls;
struct Weapon : Component, IActiveAttachment {
    void init(HumanidController::FacingSide side) override { calls.push_back("init " + std::string(EnumToString(side))); }
    void ResetForSetupRound() override { calls.push_back("reset"); }
    void MoveToSpawn(float seconds) override { calls.push_back("move " + std::to_string(static_cast<int>(seconds))); }
};
// Implements only IAttachmentInit, so it is expected in the list once, for Init, and not for the
// reset or the move.
struct Duster : Component, IAttachmentInit {
    void Init(HumanidController::FacingSide) override { calls.push_back("Init"); }
};
}  // namespace

TEST(Attachments, InitRunsAfterEveryActiveInitAndTheRoundReachesTheActiveOnes) {
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(2, 0);
    calls.clear();
    fighter->object().FindChild("Right Forearm")->AddComponent<Duster>();
    fighter->object().FindChild("Torso")->AddComponent<Weapon>();
    fighter->object().FindChild("Left Forearm")->AddComponent<Weapon>();
    fighter->InitController();
    fighter->ResetForSetupRound();
    fighter->MoveToSpawn(3);
    // Duster was added first and still comes last among the inits, so the order follows the
    // interface and not the order of adding. Team 2 faces left, hence "init Left", and the two
    // Weapons account for each doubled entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"init Left", "init Left", "Init", "reset", "reset", "move 3", "move 3"}));
}
