// The strike area on the real rig: which strikes an area answers, one response per collider
// and activation, names passed over, a helmeted head, the aim assist it sets and clears, and
// its trail.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"
#include "game/fighter/Muscle.h"
#include "game/combat/LimbArmor.h"
#include "tests/game/combat/CombatWorld.h"

namespace {
using Rbs = HumanidController::Rbs;
using Id = StrikeArea::StrikeAreaId;

struct IdCase {
    Id strike, area;
    bool answers;
};

// The order of arguments matters: the strike comes first, the area second. A on AB answers but AB
// on A doesn't, and an AB strike fails even on an AB area, so this is not an overlap test between
// two sets.
TEST(StrikeIds, AnAbAreaAnswersAAndBStrikesAndAnAbStrikeNoArea) {
    const IdCase cases[] = {{Id::A, Id::A, true},   {Id::A, Id::AB, true},  {Id::B, Id::AB, true},
                            {Id::C, Id::AB, false}, {Id::AB, Id::AB, false}, {Id::AB, Id::A, false},
                            {Id::B, Id::A, false},  {Id::C, Id::C, true}};
    for (const IdCase& c : cases)
        EXPECT_EQ(StrikeArea::CompareStrikeIds(c.strike, c.area), c.answers)
            << engine::EnumToString(c.strike) << " on " << engine::EnumToString(c.area);
}

/// A wide static target high above the fighters, on the second team's layer, with no table of
/// its own: every hit on it is the block.
engine::Object* Target(CombatWorld& arena, const std::string& name) {
    engine::Object* target = arena.world->CreateObject(name);
    target->layer = engine::Layers::NameToLayer("Physics 2");
    target->transform().SetPosition({0, 6, 0});
    target->AddComponent<engine::BoxCollider>()->SetSize({10, 3, 1});
    // The controller accepts hits but lists no responses, which is what makes each hit the plain
    // block and its "Strike" sound the thing the tests count.
    target->AddComponent<HitController>()->canBeHit = true;
    return target;
}

TEST(StrikeAreaChecks, AColliderMetOnManyFramesIsAnsweredOncePerActivation) {
    CombatWorld arena;
    arena.SpawnPair();
    StrikeArea* punch = arena.Aim(arena.one, Rbs::Right_Forearm, 0, *Target(arena, "Target"));
    // The check isn't called by hand here: the frames run it while the strike is on. One sound
    // after five frames shows that the collider is remembered until the activation ends.
    arena.Frames(5);
    EXPECT_EQ(arena.Plays("Strike").size(), 1u);
    punch->StopStrike();
    // The forearm has moved on meanwhile: put the area back on the target for its second activation.
    EXPECT_EQ(arena.Aim(arena.one, Rbs::Right_Forearm, 0, *arena.world->Find("Target")), punch);
    arena.Frames(5);
    EXPECT_EQ(arena.Plays("Strike").size(), 2u);
}

struct IgnoreCase {
    std::vector<std::string> limbsToIgnore;
    std::string targetName;
    bool answered;
};

class LimbsToIgnore : public ::testing::TestWithParam<IgnoreCase> {};

// The list is matched against the end of the name, and one matching entry is enough: "Arm" drops
// "Right Arm", while "Right" only begins it and "Armour" only begins with "Arm", so both are
// answered. An empty list passes over nothing.
TEST_P(LimbsToIgnore, ANameEndingWithAnEntryIsPassedOver) {
    const IgnoreCase& c = GetParam();
    CombatWorld arena;
    arena.SpawnPair();
    StrikeArea* punch = arena.Aim(arena.one, Rbs::Right_Forearm, 0, *Target(arena, c.targetName));
    punch->limbsToIgnore = c.limbsToIgnore;
    punch->CheckForStrikeHits();
    EXPECT_EQ(arena.Plays("Strike").size(), c.answered ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, LimbsToIgnore,
                         ::testing::Values(IgnoreCase{{"Arm"}, "Right Arm", false},
                                           IgnoreCase{{"Leg", "Right Arm"}, "Right Arm", false},
                                           IgnoreCase{{"Right"}, "Right Arm", true},
                                           IgnoreCase{{"Arm"}, "Armour", true}, IgnoreCase{{}, "Right Arm", true}));

class HelmetedHead : public ::testing::TestWithParam<bool> {};

TEST_P(HelmetedHead, AnActiveArmourMarkerKeepsTheHeadFromBeingHit) {
    bool armoured = GetParam();
    CombatWorld arena;
    arena.SpawnPair();
    engine::Object& head = CombatWorld::Limb(arena.two, Rbs::Head);
    // A bare marker is added without a helmet, so its flag alone decides: when it is off, the head
    // is knocked out as usual.
    head.AddComponent<LimbArmor>()->armorActive = armoured;
    arena.Aim(arena.one, Rbs::Right_Forearm, 0, head)->CheckForStrikeHits();
    EXPECT_EQ(arena.two->hitController->canBeHit, armoured);
    EXPECT_EQ(arena.Plays("Knockout").empty(), armoured);
}

INSTANTIATE_TEST_SUITE_P(Armour, HelmetedHead, ::testing::Values(true, false));

TEST(StrikeAreaAim, AnAssistedStrikeAimsItsLimbAtTheEnemyHeadUntilItStops) {
    CombatWorld arena;
    arena.SpawnPair();
    // A limb's pose entry sits one place below its enum value. The reference is taken before the
    // strike and read again after each step, so it shows what StartStrike sets and StopStrike
    // clears.
    const JointAnimData& entry =
        arena.one->muscle->jointAnimData[static_cast<size_t>(Rbs::Right_Forearm) - 1];
    arena.one->strikeIndex = 0;  // the punch has aim assist
    StrikeArea* punch = CombatWorld::AreaOn(arena.one, Rbs::Right_Forearm);
    punch->StartStrike();
    EXPECT_EQ(entry.currentAngleToTransform.Get(), &punch->object());
    EXPECT_EQ(entry.targetTransform.Get(), &CombatWorld::Limb(arena.two, Rbs::Head));
    punch->StopStrike();
    EXPECT_FALSE(entry.currentAngleToTransform);
    EXPECT_FALSE(entry.targetTransform);
}

TEST(StrikeAreaAim, AnAreaOnTheRootTouchesNoPoseEntry) {
    CombatWorld arena;
    arena.SpawnPair();
    engine::Object* marker = arena.world->CreateObject("Marker");
    // A marker in each entry makes a clearing visible as well as a setting; with null there, a
    // StopStrike that cleared an entry would go unnoticed.
    for (JointAnimData& entry : arena.one->muscle->jointAnimData) entry.targetTransform = marker;
    engine::Object* area = arena.world->Instantiate(*engine::Assets::Load<engine::Template>("templates/fighters/strike-area.json"));
    auto* onRoot = area->GetComponent<StrikeArea>();
    onRoot->Setup(CombatWorld::Limb(arena.one, Rbs::Root), 0);
    onRoot->StartStrike();
    onRoot->StopStrike();
    EXPECT_EQ(onRoot->aimAssistedLimb, Rbs::Root);
    for (const JointAnimData& entry : arena.one->muscle->jointAnimData) EXPECT_EQ(entry.targetTransform.Get(), marker);
}

TEST(StrikeAreaTrail, ATrailFollowsTheStrikeAndFadesAwayAfterIt) {
    CombatWorld arena;
    arena.SpawnPair();
    arena.one->strikeIndex = 0;
    StrikeArea* punch = CombatWorld::AreaOn(arena.one, Rbs::Right_Forearm);
    punch->StartStrike();
    engine::TrailRenderer* trail = punch->tr.Get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->object().parent(), nullptr);
    EXPECT_FLOAT_EQ(trail->startWidth, 1.8f * punch->radius);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.9f * punch->radius);
    arena.Frames(3);
    // Having no parent, the trail doesn't move with the limb by itself; equal positions after
    // three frames show that it is brought along.
    EXPECT_EQ(trail->transform().position(), punch->transform().position());

    // The trail object is gone by the end of the test, when a raw pointer would dangle; the handle
    // turns false instead. The fade time is also read before the stop, while the trail still
    // exists.
    engine::Handle<engine::Object> trailObject = &trail->object();
    float fade = trail->time + 0.5f;
    punch->StopStrike();
    EXPECT_EQ(trailObject->parent(), &punch->object());
    // Looks 0.1 s before the end of the fade, then 0.1 s after it, so the trail must neither
    // vanish early nor linger.
    arena.Seconds(fade - 0.1f);
    EXPECT_TRUE(trailObject);
    arena.Seconds(0.2f);
    EXPECT_FALSE(trailObject);
}

}  // namespace
