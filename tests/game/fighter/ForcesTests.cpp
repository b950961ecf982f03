/*
 * Measures the fighter's pushes as velocity changes and compares them with values worked out by
 * hand. Most tests put force records into the arena's CombatManager or into a keyed table, build a
 * fighter of loose limbs, start the force and step frames. Impulses are read back at once, while
 * continuous forces need a physics step before they show. The time scale and the GameManager
 * instance are shared state, so tests that change them put them back. The last test leaves the
 * loose limbs behind and walks the real template fighter under gravity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FighterWorld.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "game/control/PlayerInput.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"

using namespace engine;
using fighter_world::FighterWorld;
using fighter_world::kFrame;
using Rbs = HumanidController::Rbs;
using AnimStatesBase = HumanidController::AnimStatesBase;

namespace {
int I(Rbs r) { return static_cast<int>(r); }

// A fighter of loose limbs: every limb a box body of its own, no joints, so a push shows as
// exactly the velocity change the formulas give. Gravity is off unless a test turns it on.
class Forces : public ::testing::Test {
protected:
    Forces() { arena.physics->SetGravity({0, 0, 0}); }

    // The limbs are created and named before InitController runs, so the controller has bodies to
    // work with. They all sit at the same point (x, y), which the overlap and distance tests below
    // count on. The closing frame runs at the current time scale, so callers change the scale
    // after this returns.
    HumanidController* LooseFighter(float x, float y, int team = 1, bool facingRight = true) {
        Object* o = arena.world->CreateObject(team == 1 ? "Loose One" : "Loose Two");
        o->layer = Layers::NameToLayer(team == 1 ? "Physics 1" : "Physics 2");
        o->tag = team == 1 ? "Player1" : "Player2";
        o->transform().SetPosition({x, y, 0});
        for (int i = 0; i < HumanidController::kLimbCount; ++i) {
            Object* limb = arena.world->CreateObject(HumanidController::LimbName(static_cast<Rbs>(i)), o);
            limb->layer = o->layer;
            limb->transform().SetPosition({x, y, 0});
            limb->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.3f});
            // Masses repeat as 1, 1.5 and 2, so a push that is not divided by the limb's own mass
            // gives a wrong velocity on most limbs.
            limb->AddComponent<Rigidbody>()->SetMass(1 + 0.5f * static_cast<float>(i % 3));
        }
        auto* fighter = o->AddComponent<HumanidController>();
        o->AddComponent<PlayerInput>();
        fighter->team = team;
        fighter->startFacing = facingRight ? HumanidController::FacingSide::Right : HumanidController::FacingSide::Left;
        fighter->doGravityAssist = false;
        fighter->InitController();
        fighter->Activate(false);
        arena.Frames(1);  // started: facing taken from startFacing
        return fighter;
    }
    Rigidbody& Body(HumanidController* f, Rbs limb) { return *f->rbs[static_cast<size_t>(I(limb))].Get(); }
    Vec3 Velocity(HumanidController* f, Rbs limb) { return Body(f, limb).velocity(); }

    FighterWorld arena;
    // Bound after `arena` is built, since its constructor is what fills in combatManager; keep
    // this order.
    CombatManager& combat = *arena.combatManager;
};

ImpulseForceData Impulse(Vec2 direction, float force, std::vector<Rbs> limbs, bool divide = false) {
    ImpulseForceData d;
    d.impulseForceVector = direction;
    d.impulseForce = force;
    d.rbsAffected = std::move(limbs);
    d.divideForceEvenly = divide;
    return d;
}
}  // namespace

TEST_F(Forces, ImpulsesChangeVelocityAtOnceUnscaledAlongTheFacingMirroredUnitDirection) {
    struct Case {
        bool facingRight;
        float timeScale;
        Vec2 expected;  // per unit of impulse over mass
    };
    const float s = 1 / std::sqrt(2.f);
    // The vector {3, 3} counts only as a direction, scaled to length 1. An impulse of 6 therefore
    // gives 6 × 0.707 = 4.24 divided by the mass on both axes, and not 18. Facing left flips x and
    // leaves y.
    const Case cases[] = {{true, 1, {s, s}}, {false, 1, {-s, s}}, {true, 0.25f, {s, s}}, {false, 0, {-s, s}}};
    combat.impulseForceDatas = {Impulse({3, 3}, 6, {Rbs::Torso})};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing right " << c.facingRight << ", time scale " << c.timeScale);
        HumanidController* f = LooseFighter(0, 5, 1, c.facingRight);
        Time::SetTimeScale(c.timeScale);
        Vec3 before = Velocity(f, Rbs::Torso);
        f->DoImpulseForce(0);
        // No frame is stepped between the two readings, so the impulse has to act immediately,
        // even at time scale 0.
        Vec3 change = Velocity(f, Rbs::Torso) - before;
        float perMass = 6 / Body(f, Rbs::Torso).mass();
        EXPECT_NEAR(change.x, c.expected.x * perMass, 1e-4f);
        EXPECT_NEAR(change.y, c.expected.y * perMass, 1e-4f);
        // Restored before the next case, whose fighter runs its start-up frame at whatever scale
        // is set.
        Time::SetTimeScale(1);
        arena.world->Destroy(&f->object());
        arena.Frames(1);
    }
}

TEST_F(Forces, KeyedPushesResolveFrontAndBackAndAMissingKeyOrAKnockOutPushesNothing) {
    HumanidController* f = LooseFighter(0, 5);
    auto table = std::make_shared<MovementForcesData>();
    ImpulseForceData& hop = table->impulseForces["Hop"];
    hop.impulseForceVector = {0, 1};
    hop.impulseForce = 2;
    hop.usesRelativeLimbs = true;
    hop.relativeLimbsAffected = {HumanidController::RelativeLimb::Front_Shin};
    f->movementForcesData.table = table;
    Log::SetCapture(true);
    f->DoLocalImpulseForce("Missing");
    f->StartLocalActiveForce("Missing");
    f->StartCollisionDisabling("Missing");
    // Read before capture is switched off. The other two unknown keys are judged by their effect:
    // nothing is listed and no limb moves.
    EXPECT_NE(Log::TakeCaptured().find("Error: did not find impulse force: Missing"), std::string::npos);
    Log::SetCapture(false);
    EXPECT_TRUE(f->localActiveForces.empty());
    EXPECT_EQ(Velocity(f, Rbs::Right_Shin), Vec3(0));

    f->DoLocalImpulseForce("Hop");  // the right leg leads while nothing has set the lead
    EXPECT_NEAR(Velocity(f, Rbs::Right_Shin).y, 2 / Body(f, Rbs::Right_Shin).mass(), 1e-4f);
    EXPECT_EQ(Velocity(f, Rbs::Left_Shin), Vec3(0));
    // The velocity from the first hop is still there, as gravity is off and no frame has run. A
    // second push would make it 4 divided by the mass instead of 2.
    f->isKnockedOut = true;
    f->DoLocalImpulseForce("Hop");
    EXPECT_NEAR(Velocity(f, Rbs::Right_Shin).y, 2 / Body(f, Rbs::Right_Shin).mass(), 1e-4f);
}

TEST_F(Forces, ContinuousPushesActOverTheFramesGameTime) {
    const float force = 600;
    combat.activeForceDatas = {ActiveForceData{}};
    combat.activeForceDatas[0].forceVector = {1, 0};
    combat.activeForceDatas[0].force = force;
    // Far longer than the half second measured, so the force cannot run out during the test.
    combat.activeForceDatas[0].forceTime = 100;
    combat.activeForceDatas[0].rbsAffected = {Rbs::Head};
    for (float scale : {1.f, 0.25f}) {
        SCOPED_TRACE(scale);
        HumanidController* f = LooseFighter(0, 5);
        Time::SetTimeScale(scale);
        f->StartActiveForce(0);
        float before = Velocity(f, Rbs::Head).x;
        const float gameSeconds = 0.5f;
        // Half a second of game time takes 30 frames at full speed and 120 at a quarter. Adding
        // 0.5 rounds to the nearest frame, as a plain cast would drop one when the division lands
        // just below a whole number.
        arena.Frames(static_cast<int>(gameSeconds / (kFrame * scale) + 0.5f));
        // Each frame adds force × its game time; a physics step integrates what came before it.
        float perStep = force * kFrame * kFrame / Body(f, Rbs::Head).mass();
        // One full-speed frame gives 600 / 60 / 60 = 0.167 over the mass, and 30 of them give 5.
        // At a quarter speed 120 frames add a quarter as much and reach the same 5. The tolerance
        // is one step, since the latest push may not be integrated yet.
        float expected = force * gameSeconds * kFrame / Body(f, Rbs::Head).mass();
        EXPECT_NEAR(Velocity(f, Rbs::Head).x - before, expected, perStep * 1.01f);
        Time::SetTimeScale(1);
        arena.world->Destroy(&f->object());
        arena.Frames(1);
    }
}

TEST_F(Forces, IceMultipliesEachLimbOnceSharedPushesSkipLimpLimbsAndStatePushesTakeNoIce) {
    HumanidController* f = LooseFighter(0, 5);
    f->iceLevel = true;
    f->iceForceMulti = 0.5f;
    f->SetIceTouch(1);
    const std::vector<Rbs> limbs{Rbs::Torso, Rbs::Head, Rbs::Right_Arm};
    combat.impulseForceDatas = {Impulse({1, 0}, 9, limbs, true)};
    f->StartLimpLimb(I(Rbs::Head));
    f->DoImpulseForce(0);
    for (Rbs limb : limbs) {
        // The 9 is split over the three listed limbs before the limp one is skipped, so the torso
        // and arm get 3 × 0.5 = 1.5 over their mass. The head's share is dropped and not handed to
        // the others.
        float expected = limb == Rbs::Head ? 0 : 9.f / 3 * 0.5f / Body(f, limb).mass();
        EXPECT_NEAR(Velocity(f, limb).x, expected, 1e-4f) << I(limb);
    }

    // The same limbs under a state force: no ice multiplier.
    StateForceData state;
    state.forceVector = {1, 0};
    state.force = 600;
    state.forceAnimState = AnimStatesBase::Idle;
    state.rbsAffected = {Rbs::Torso};
    combat.stateForceDatas = {state};
    f->StartStateForce(0);
    // The torso still moves from the impulse above, so only the change from here counts.
    float before = Velocity(f, Rbs::Torso).x;
    arena.Frames(2);
    // Two frames show one push of 600 / 60 / 60, because a push made in one frame is integrated in
    // the next. With the ice multiplier it would be half of this.
    EXPECT_NEAR(Velocity(f, Rbs::Torso).x - before, 600 * kFrame * kFrame / Body(f, Rbs::Torso).mass(), 1e-4f);
}

TEST_F(Forces, AStateForceEndsOnTheFirstFrameOfAnotherStateWithoutSkippingTheNextOne) {
    HumanidController* f = LooseFighter(0, 5);
    StateForceData ended, held;
    // The fighter has no button pressed and stays Idle, so this record is already out of its state
    // on the first frame, while `held` matches.
    ended.forceAnimState = AnimStatesBase::OffenseDown;
    held.forceAnimState = AnimStatesBase::Idle;
    for (StateForceData* d : {&ended, &held}) {
        d->forceVector = {0, 1};
        d->force = 600;
        d->rbsAffected = {Rbs::Torso};
    }
    combat.stateForceDatas = {ended, held};
    f->StartStateForce(0);
    f->StartStateForce(1);
    f->StartStateForce(7);  // no such entry
    arena.Frames(2);
    EXPECT_EQ(f->stateForces, std::vector<int>{1});
    // One integrated push after two frames means `held` acted on the very frame that `ended` was
    // removed ahead of it. Had the removal made the loop skip an entry, the first push would have
    // come a frame later and this would still be 0.
    EXPECT_NEAR(Velocity(f, Rbs::Torso).y, 600 * kFrame * kFrame / Body(f, Rbs::Torso).mass(), 1e-4f);
}

TEST_F(Forces, ADuckForceWaitsWhileGroundIsNearAndStaysListed) {
    DuckForceData duck;
    duck.forceVector = {0, -1};
    duck.force = 600;
    duck.distanceToGround = 1.2f;
    duck.forceAnimState = AnimStatesBase::Idle;
    duck.rbsAffected = {Rbs::Torso};
    combat.duckForceDatas = {duck};
    struct Case {
        float height;
        bool pushes;
    };
    // The floor's top is at y = 0, so a limb at 0.8 is within the 1.2 limit and the force holds
    // back, while at 3 it is clear and pushes down. The record stays listed in both cases.
    for (Case c : {Case{0.8f, false}, Case{3, true}}) {
        SCOPED_TRACE(c.height);
        HumanidController* f = LooseFighter(0, c.height);
        // A loose fighter is not built from the template, so the ground mask is set by hand; it is
        // a bit mask, hence the shift of the layer number.
        f->groundLayer.value = 1u << Layers::NameToLayer("Ground");
        f->StartDuckForce(0);
        arena.Frames(2);
        EXPECT_EQ(f->duckForces.size(), 1u);
        EXPECT_EQ(Velocity(f, Rbs::Torso).y < -1e-4f, c.pushes);
        arena.world->Destroy(&f->object());
        arena.Frames(1);
    }
}

TEST_F(Forces, OnlyTheHighestHoverRunsAndCountsDown) {
    HumanidController* f = LooseFighter(0, 5);  // no ground below: pushed at the curves' full ends
    HoverForceData low, high;
    low.distanceToGround = 1;
    high.distanceToGround = 2;
    for (HoverForceData* d : {&low, &high}) {
        // Both hovers get the same time, so any difference in their counters comes from which one
        // is running.
        d->time = 0.2f;
        d->forceAmount = 3000;
        d->hoverCurve = AnimationCurve::Linear(0, 0, 1, 1);
        d->timeFadeCurve = AnimationCurve::Linear(0, 0, 1, 1);
    }
    f->StartLocalHoverForce(low);
    f->StartLocalHoverForce(high);
    f->StartLocalHoverForce("no such key");
    arena.Frames(3);
    ASSERT_EQ(f->hoverForces.size(), 2u);
    // The lower hover is still at its full 0.2 s after three frames: it waits without using up its
    // time. The size of 2 above also shows that the unknown key added nothing.
    EXPECT_FLOAT_EQ(f->hoverForces[0].hoverTimeCount, 0.2f);
    EXPECT_LT(f->hoverForces[1].hoverTimeCount, 0.2f);
    EXPECT_GT(Velocity(f, Rbs::Root).y, 0);
    // Twelve more frames make 0.25 s in total. The high hover runs out at about 0.2 s and is
    // removed, and the low one, now first in the list, begins to count down.
    arena.Seconds(0.2f);
    ASSERT_EQ(f->hoverForces.size(), 1u);
    EXPECT_EQ(f->hoverForces[0].hoverHeight, 1);
    EXPECT_LT(f->hoverForces[0].hoverTimeCount, 0.2f);
}

TEST_F(Forces, CustomGravityPullsEachLimbByItsMassSquaredUntilItsTimeIsUp) {
    arena.physics->SetGravity({0, -10, 0});
    // Started high up so that the fall does not reach the floor and disturb the velocities.
    HumanidController* f = LooseFighter(0, 50);
    Body(f, Rbs::Torso).SetMass(2);
    Body(f, Rbs::Head).SetMass(0.5f);
    CustomGravityData gravity;
    gravity.time = 0.5f;
    // A flat curve of 1, so the pull stays the same for the whole time and the expected values
    // need no curve factor.
    gravity.customGravityCurve = AnimationCurve::Linear(0, 1, 1, 1);
    f->StartCustomGravityForce(gravity);
    arena.Frames(1);  // the step that switches the engine's gravity off
    // The baseline is taken after the switching frame, so whatever that frame did to the
    // velocities is left out.
    Vec3 torso = Velocity(f, Rbs::Torso), head = Velocity(f, Rbs::Head);
    arena.Frames(1);
    // Gravity here changes the speed by 10 × mass / 60 a frame: 0.333 for the torso of mass 2 and
    // 0.083 for the head of mass 0.5. Ordinary gravity would give both 0.167.
    EXPECT_NEAR(Velocity(f, Rbs::Torso).y - torso.y, -10 * 2 * kFrame, 1e-3f);
    EXPECT_NEAR(Velocity(f, Rbs::Head).y - head.y, -10 * 0.5f * kFrame, 1e-3f);
    EXPECT_TRUE(f->useCustomGravity);
    arena.Seconds(0.6f);  // real time: the curve runs out
    EXPECT_FALSE(f->useCustomGravity);
    // When the time is up the limbs must be handed back to the engine's gravity, or they would
    // float.
    EXPECT_TRUE(Body(f, Rbs::Torso).useGravity());
}

TEST_F(Forces, ALimbsLayerComesBackOnlyWhereItOverlapsNoStrikeLayer) {
    HumanidController* f = LooseFighter(0, 5);
    auto table = std::make_shared<MovementForcesData>();
    const int passThrough = Layers::NameToLayer("Pass Through");
    CollisionDisablingData& first = table->collisionDisabling["First"];
    // The torso is in both records and the head only in the first, which lets the test see a limb
    // taken over by a newer record beside one that is released.
    first.rbsAffected = {Rbs::Head, Rbs::Torso};
    first.time = 0.2f;
    first.switchToLayer = passThrough;
    CollisionDisablingData& second = table->collisionDisabling["Second"];
    second.rbsAffected = {Rbs::Torso};
    second.time = 0.2f;
    second.switchToLayer = Layers::NameToLayer("Physics Neutral");
    f->movementForcesData.table = table;
    Object& head = Body(f, Rbs::Head).object();
    Object& torso = Body(f, Rbs::Torso).object();

    // An opponent's limb where the head is.
    Object* enemyLimb = arena.world->CreateObject("Enemy Limb");
    enemyLimb->layer = Layers::NameToLayer("Physics 2");
    enemyLimb->transform().SetPosition(head.transform().position());
    enemyLimb->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});

    f->StartCollisionDisabling("First");
    EXPECT_EQ(head.layer, passThrough);
    f->StartCollisionDisabling("Second");  // ends the first at once; the torso is the second's
    EXPECT_EQ(torso.layer, second.switchToLayer);
    EXPECT_EQ(head.layer, passThrough);  // overlapping the enemy limb: it waits
    // Only the head waits here. The torso belongs to the second record, and putting it back now
    // would undo the switch just made.
    ASSERT_EQ(f->objectsToRenableCollisionWhensafe.size(), 1u);

    arena.Seconds(0.3f);
    EXPECT_EQ(head.layer, passThrough);
    EXPECT_EQ(torso.layer, second.switchToLayer);
    // The second record's 0.2 s are over, but the torso shares the head's position and so overlaps
    // the enemy limb too. Both now wait, still on their switched layers.
    EXPECT_EQ(f->objectsToRenableCollisionWhensafe.size(), 2u);
    // With the overlap gone a single frame is enough to bring both limbs back to the fighter's own
    // layer and empty the waiting list.
    enemyLimb->transform().SetPosition({10, 5, 0});
    arena.Frames(1);
    EXPECT_EQ(head.layer, f->object().layer);
    EXPECT_EQ(torso.layer, f->object().layer);
    EXPECT_TRUE(f->objectsToRenableCollisionWhensafe.empty());
}

TEST_F(Forces, TeamMatesArePushedApartExceptTeamTwoInAOnePlayerGame) {
    Object* registryObject = arena.world->CreateObject("LevelsManager");
    auto* registry = registryObject->AddComponent<LoadedLevelManager>();
    Object* hub = arena.world->CreateObject("GameManager");
    hub->SetActive(false);  // the game's start-up stays off
    // The instance pointer is set by hand because the inactive object does not run its start-up.
    GameManager::i = hub->AddComponent<GameManager>();
    struct Case {
        int team;
        GameManager::GameMode mode;
        bool pushed;
    };
    const Case cases[] = {{1, GameManager::GameMode::OnePlayer, true},
                          {2, GameManager::GameMode::OnePlayer, false},
                          {2, GameManager::GameMode::TwoPlayer, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.team << ", mode " << static_cast<int>(c.mode));
        GameManager::i->currentGameMode = c.mode;
        HumanidController* left = LooseFighter(0, 5, c.team, c.team == 1);
        HumanidController* right = LooseFighter(0.3f, 5, c.team, c.team == 1);
        for (HumanidController* f : {left, right}) {
            f->teamSeperationForce = 600;
            // The mates stand 0.3 apart, well inside the distance of 1, where the falling curve is
            // still at 0.7.
            f->teamSeperationMaxDistance = 1;
            f->teamSeperationCurve = AnimationCurve::Linear(0, 1, 1, 0);
        }
        // A reference into the registry, so filling `mates` is what makes the two fighters known
        // as team mates.
        auto& mates = c.team == 1 ? registry->teamOneKnockables : registry->teamTwoKnockables;
        mates = {left, right};
        arena.Frames(3);
        // Comparing with c.pushed checks both outcomes in one line: the left one moves left and
        // the right one right when a push is due, and neither does when it is not.
        EXPECT_EQ(Velocity(left, Rbs::Root).x < -1e-4f, c.pushed);
        EXPECT_EQ(Velocity(right, Rbs::Root).x > 1e-4f, c.pushed);
        // Emptied before the fighters are destroyed, so the registry does not list them during the
        // frame that follows.
        mates.clear();
        arena.world->Destroy(&left->object());
        arena.world->Destroy(&right->object());
        arena.Frames(1);
    }
    // The pointer is static and outlives this arena; left set, it would dangle into the next test.
    GameManager::i = nullptr;
}

TEST_F(Forces, AFighterPastItsClosestEnemyLessTheBufferIsPushedBack) {
    Object* registryObject = arena.world->CreateObject("LevelsManager");
    auto* registry = registryObject->AddComponent<LoadedLevelManager>();
    struct Case {
        int team;  // of the fighter pushed
        bool enemyExcluded, enemyPresent;
        float push;  // sign of the expected push in x
    };
    // Team 1 stands at 0 with its enemy at 0.3. Less the 0.6 buffer the line is at -0.3, so the
    // fighter is 0.3 past it and goes back in -x. Team 2 mirrors this: its line is at 0 + 0.6, it
    // stands at 0.3, and goes back in +x. An excluded or absent enemy gives no push.
    const Case cases[] = {{1, false, true, -1}, {1, true, true, 0}, {2, false, true, 1}, {2, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.team << ", excluded " << c.enemyExcluded << ", present " << c.enemyPresent);
        HumanidController* one = LooseFighter(0, 5, 1, true);
        HumanidController* two = LooseFighter(0.3f, 5, 2, false);
        HumanidController* subject = c.team == 1 ? one : two;
        HumanidController* enemy = c.team == 1 ? two : one;
        subject->preventPassForce = 6000;
        subject->preventPassBuffer = 0.6f;
        subject->maxPassForceDistance = 1;
        subject->preventPassCurve = AnimationCurve::Linear(0, 1, 1, 1);
        // In the last case both fighters are still registered, so this flag alone stands for the
        // enemy being gone.
        subject->hasEnemies = c.enemyPresent;
        subject->hasForwardImpass = true;  // no barrier in this arena: the enemy alone counts
        enemy->excludeFromPreventPass = c.enemyExcluded;
        registry->teamOneControllers = {one};
        registry->teamTwoControllers = {two};
        // Called once both lists hold this case's fighters, so the closest enemies are worked out
        // from them and not from the previous case.
        registry->ResetClosestControllers();
        arena.Frames(3);
        float vx = Velocity(subject, Rbs::Root).x;
        if (c.push == 0) EXPECT_NEAR(vx, 0, 1e-5f);
        else EXPECT_GT(vx * c.push, 1e-3f);
        arena.world->Destroy(&one->object());
        arena.world->Destroy(&two->object());
        arena.Frames(1);
    }
}

TEST(Walking, HoldingAButtonWalksTheTemplateFighterAtItsAuthoredSpeedAndKeepsItUp) {
    struct Case {
        int team;
        bool offense;     // offense walks forward, defense back
        float direction;  // of travel in x
    };
    const Case cases[] = {{1, true, 1}, {1, false, -1}, {2, true, -1}, {2, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.team << (c.offense ? ", offense" : ", defense"));
        // A fresh arena for each case, with the project's own gravity left on: the fighter has to
        // carry its weight while it walks.
        FighterWorld arena;
        HumanidController* f = arena.Spawn(c.team, 0);
        f->Activate(false);
        // Half a second to settle into its stance, so the distance is measured from standing and
        // not from the drop after the spawn.
        arena.Seconds(0.5f);
        const float startX = f->root->position().x;
        auto* input = f->object().GetComponent<PlayerInput>();
        c.offense ? input->SetOffenseDown(true) : input->SetDefenseDown(true);
        arena.Seconds(2);
        // Multiplying by the expected direction makes travel the right way positive for both
        // teams, and walking the wrong way fails.
        const float travelled = (f->root->position().x - startX) * c.direction;
        // The defense limit is negated to give a positive speed, as the comparisons below need
        // one.
        const float limit = c.offense ? f->maxMoveOffenseVelocity : -f->maxMoveDefenseVelocity;
        // With a limit of 3, for example, top speed would cover 6 in two seconds and the fighter
        // must pass 3, which leaves room for speeding up.
        EXPECT_GT(travelled, limit);  // at least half the speed limit over two seconds
        EXPECT_LT(std::abs(f->root->velocity().x), limit * 1.3f);
        // The hips start at 1.02, so a head above 1.2 means the fighter is still upright and has
        // not been dragged along the floor.
        EXPECT_GT(f->object().FindChild("Head")->transform().position().y, 1.2f);
    }
}
