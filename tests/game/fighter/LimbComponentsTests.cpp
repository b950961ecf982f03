// The limb components on a real fighter in a real physics world: softening springs, wall
// sounds, dust, splits dust, and the freeze of loose bodies that leave the view.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "FighterWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "game/fighter/DustKicker.h"
#include "game/fighter/OutOfBoundsPhysics.h"
#include "game/fighter/SplitsDustKicker.h"
#include "game/fighter/SpringWeakner.h"
#include "game/fighter/WallCollisionSoundEvent.h"

using namespace engine;
using fighter_world::FighterWorld;
using Rbs = HumanidController::Rbs;

namespace {

class LimbArena {
public:
    LimbArena() {
        audio = &arena.world->AddSystem<AudioSystem>();
        audio->LoadContent();
        fighter = arena.Spawn(1, 0);
        arena.Frames(2);
    }

    Object& Limb(Rbs limb) const { return *fighter->object().FindChild(HumanidController::LimbName(limb)); }
    float Spring(Rbs limb) const { return Limb(limb).GetComponent<ConfigurableJoint>()->angularXDrive().positionSpring; }
    float InitialSpring(Rbs limb) const { return fighter->limbDatas[static_cast<size_t>(limb)].initialSpring; }

    /// A static box far from the fighter, to stand in as the other side of a contact.
    Collider* Box(const char* name, const char* tag) {
        Object* o = arena.world->CreateObject(name);
        o->tag = tag;
        o->transform().SetPosition({30, 5, 0});
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({1, 1, 1});
        return box;
    }
    /// The contact of `limb` moving at `velocity` with the static `other` as the physics
    /// reports it, its normal out of `other`.
    Collision Contact(Rbs limb, Collider& other, Vec3 normal = {0, 1, 0}, Vec3 velocity = {0, 0, 0}) const {
        Collision c;
        c.collider = &other;
        c.thisCollider = Limb(limb).GetComponent<Collider>();
        c.relativeVelocity = -velocity;
        c.contactCount = 1;
        c.contacts[0].normal = normal;
        return c;
    }
    float GroupVolume(const std::string& group) const { return audio->library().FindGroup(group)->volume; }
    std::vector<float> Plays(const std::string& group) const {
        std::vector<float> gains;
        for (const AudioCall& call : dynamic_cast<NullAudioBackend&>(audio->backend()).calls())
            if (call.kind == AudioCall::Kind::Play && call.name == group) gains.push_back(call.volume);
        return gains;
    }
    std::vector<Object*> Dust() const {
        std::vector<Object*> puffs;
        for (ParticleSystem* p : arena.world->FindObjectsOfType<ParticleSystem>())
            if (p->object().name == "Dust Effect") puffs.push_back(&p->object());
        return puffs;
    }

    FighterWorld arena;
    AudioSystem* audio = nullptr;
    HumanidController* fighter = nullptr;
};

// Two contacts begin and one ends: still soft. The second ends: back to the initial spring
// over half the softening time, on the real-time clock whatever the time scale.
TEST(SpringWeakner, StaysSoftUntilTheLastContactEndsThenRestoresOnRealTime) {
    LimbArena a;
    auto* weakner = a.Limb(Rbs::Right_Arm).GetComponent<SpringWeakner>();
    ASSERT_NE(weakner, nullptr);
    const float initial = a.InitialSpring(Rbs::Right_Arm);
    ASSERT_GT(initial, 0);
    Collider* first = a.Box("Crate", "Untagged");
    Collider* second = a.Box("Barrel", "Untagged");
    weakner->OnCollisionEnter(a.Contact(Rbs::Right_Arm, *first));
    weakner->OnCollisionEnter(a.Contact(Rbs::Right_Arm, *second));
    EXPECT_EQ(weakner->collisionCount, 2);
    a.arena.Seconds(weakner->weaknessTime + 0.05f);
    EXPECT_NEAR(a.Spring(Rbs::Right_Arm), 0, 1e-3f);
    weakner->OnCollisionExit(a.Contact(Rbs::Right_Arm, *first));
    a.arena.Seconds(0.5f);
    EXPECT_EQ(weakner->collisionCount, 1);
    EXPECT_NEAR(a.Spring(Rbs::Right_Arm), 0, 1e-3f);

    a.arena.world->time().timeScale = 0.25f;
    weakner->OnCollisionExit(a.Contact(Rbs::Right_Arm, *second));
    EXPECT_EQ(weakner->collisionCount, 0);
    a.arena.Seconds(weakner->weaknessTime * 0.25f);
    float halfway = a.Spring(Rbs::Right_Arm);
    EXPECT_GT(halfway, 0.1f * initial);
    EXPECT_LT(halfway, 0.99f * initial);
    a.arena.Seconds(weakner->weaknessTime * 0.25f + 0.05f);
    EXPECT_NEAR(a.Spring(Rbs::Right_Arm), initial, 1e-2f);
}

// A "noWeakner" contact neither softens nor, when it ends, restores a spring another contact
// holds soft; an end of a contact never counted changes nothing.
TEST(SpringWeakner, LeavesNoWeaknerContactsOutAtBothEnds) {
    LimbArena a;
    auto* weakner = a.Limb(Rbs::Head).GetComponent<SpringWeakner>();
    ASSERT_NE(weakner, nullptr);
    const float initial = a.InitialSpring(Rbs::Head);
    Collider* ignored = a.Box("Pad", "noWeakner");
    Collider* wall = a.Box("Post", "Untagged");
    weakner->OnCollisionEnter(a.Contact(Rbs::Head, *ignored));
    a.arena.Seconds(weakner->weaknessTime);
    EXPECT_EQ(weakner->collisionCount, 0);
    EXPECT_NEAR(a.Spring(Rbs::Head), initial, 1e-3f);

    weakner->OnCollisionEnter(a.Contact(Rbs::Head, *wall));
    weakner->OnCollisionExit(a.Contact(Rbs::Head, *ignored));
    weakner->OnCollisionExit(a.Contact(Rbs::Head, *ignored));
    a.arena.Seconds(weakner->weaknessTime + 0.05f);
    EXPECT_EQ(weakner->collisionCount, 1);
    EXPECT_NEAR(a.Spring(Rbs::Head), 0, 1e-3f);
}

TEST(SpringWeakner, LeavesAKnockedOutFightersLimbsAlone) {
    LimbArena a;
    auto* weakner = a.Limb(Rbs::Left_Forearm).GetComponent<SpringWeakner>();
    a.fighter->KnockedOut();
    a.arena.Frames(1);
    const float before = a.Spring(Rbs::Left_Forearm);
    Collider* wall = a.Box("Post", "Untagged");
    weakner->OnCollisionEnter(a.Contact(Rbs::Left_Forearm, *wall));
    a.arena.Seconds(0.4f);
    EXPECT_FLOAT_EQ(a.Spring(Rbs::Left_Forearm), before);
    weakner->OnCollisionExit(a.Contact(Rbs::Left_Forearm, *wall));
    a.arena.Seconds(0.4f);
    EXPECT_FLOAT_EQ(a.Spring(Rbs::Left_Forearm), before);
}

TEST(SpringWeakner, SwitchesItselfOffOnALimbThatIsNoFighterLimb) {
    LimbArena a;
    Object* tail = a.arena.world->CreateObject("Tail", &a.fighter->object());
    auto* weakner = tail->AddComponent<SpringWeakner>();
    a.arena.Frames(1);
    EXPECT_FALSE(weakner->enabled());
}

// The volume rises with the speed from the tuning's quietest share to full; slower hits,
// hits on untagged colliders and hits while the root is kinematic make no sound.
TEST(WallCollisionSoundEvent, PlaysLouderForFasterHitsOnWallsOnly) {
    LimbArena a;
    const CombatManager& tuning = *a.arena.combatManager;
    auto* sound = a.Limb(Rbs::Right_Forearm).GetComponent<WallCollisionSoundEvent>();
    ASSERT_NE(sound, nullptr);
    Collider* wall = a.Box("Wall", "Wall");
    Collider* crate = a.Box("Crate", "Untagged");
    const float mid = (tuning.minWallVelocityForSound + tuning.maxWallVelocityForSound) / 2;
    const struct {
        float speed;
        std::optional<float> volume;
    } table[] = {
        {tuning.minWallVelocityForSound - 0.01f, std::nullopt},
        {tuning.minWallVelocityForSound, tuning.minWallSoundPercent},
        {mid, (tuning.minWallSoundPercent + 1) / 2},
        {tuning.maxWallVelocityForSound, 1.f},
        {tuning.maxWallVelocityForSound * 3, 1.f},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.speed);
        dynamic_cast<NullAudioBackend&>(a.audio->backend()).ClearCalls();
        // |vx| + |vy| is the speed, whichever way the limb moves.
        Vec3 velocity{-row.speed * 0.75f, row.speed * 0.25f, 0};
        sound->OnCollisionEnter(a.Contact(Rbs::Right_Forearm, *wall, {1, 0, 0}, velocity));
        sound->OnCollisionEnter(a.Contact(Rbs::Right_Forearm, *crate, {1, 0, 0}, velocity));
        std::vector<float> plays = a.Plays("Wall Impact Limb");
        ASSERT_EQ(plays.size(), row.volume ? 1u : 0u);
        if (row.volume) {
            EXPECT_NEAR(plays[0], *row.volume * a.GroupVolume("Wall Impact Limb"), 1e-4f);
        }
    }
    dynamic_cast<NullAudioBackend&>(a.audio->backend()).ClearCalls();
    a.fighter->root->SetKinematic(true);
    sound->OnCollisionEnter(a.Contact(Rbs::Right_Forearm, *wall, {1, 0, 0}, {tuning.maxWallVelocityForSound, 0, 0}));
    EXPECT_TRUE(a.Plays("Wall Impact Limb").empty());
}

struct DustCase {
    const char* name;
    Vec3 normal;
    float speedShare;           // of the way from the dust's minimum speed to its maximum
    std::optional<float> turn;  // degrees; none: no dust at all
    bool sized;                 // scaled by the speed, or left at the template's size
};
class DustKickerCases : public ::testing::TestWithParam<DustCase> {};

// On a wall face (normal x within a hair of ±1) the puff turns out of the wall and grows
// with the speed; on a slope it keeps the template's rotation and size.
TEST_P(DustKickerCases, TurnsOnWallsAndGrowsWithTheSpeed) {
    const DustCase& c = GetParam();
    LimbArena a;
    const CombatManager& tuning = *a.arena.combatManager;
    auto* kicker = a.Limb(Rbs::Right_Shin).GetComponent<DustKicker>();
    ASSERT_NE(kicker, nullptr);
    Collider* wall = a.Box("Wall", "Wall");
    float speed = c.speedShare < 0 ? tuning.minWallVelocityForDust - 0.01f
                                   : glm::mix(tuning.minWallVelocityForDust, tuning.maxWallVelocityForDust, c.speedShare);
    kicker->OnCollisionEnter(a.Contact(Rbs::Right_Shin, *wall, c.normal, {speed, 0, 0}));
    std::vector<Object*> dust = a.Dust();
    ASSERT_EQ(dust.size(), c.turn ? 1u : 0u);
    if (!c.turn) return;
    const Transform& puff = dust[0]->transform();
    EXPECT_NEAR(std::remainder(puff.localEulerAngles().z - *c.turn, 360.f), 0, 0.01f);
    float size = c.sized ? glm::mix(tuning.minWallDustSizePercent, 1.f, std::clamp(c.speedShare, 0.f, 1.f)) : 1;
    EXPECT_NEAR(puff.localScale().x, size, 1e-4f);
    EXPECT_NEAR(puff.localScale().y, size, 1e-4f);
    // At the wall's face nearest the shin, not at the shin.
    EXPECT_NEAR(puff.position().x, wall->bounds().min().x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, DustKickerCases,
    ::testing::Values(DustCase{"LeftWallSlowest", {1, 0, 0}, 0, -90.f, true},
                      DustCase{"RightWallHalfway", {-1, 0, 0}, 0.5f, 90.f, true},
                      DustCase{"WallNormalOffByAHair", {0.9999999f, 0.0004f, 0}, 1.5f, -90.f, true},
                      DustCase{"Slope", {0.7071f, 0.7071f, 0}, 1, 0.f, false},
                      DustCase{"Floor", {0, 1, 0}, 1, 0.f, false},
                      DustCase{"TooSlow", {1, 0, 0}, -1, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Splits dust only while the fighter is in the splits, spread wide on the floor.
TEST(SplitsDustKicker, RaisesWideDustFromTheFloorOnlyInTheSplits) {
    LimbArena a;
    auto* kicker = a.Limb(Rbs::Left_Leg).GetComponent<SplitsDustKicker>();
    ASSERT_NE(kicker, nullptr);
    Collider* floor = a.Box("Floor Piece", "Wall");
    const Vec3 falling{0, -a.arena.combatManager->maxWallVelocityForDust, 0};
    kicker->OnCollisionEnter(a.Contact(Rbs::Left_Leg, *floor, {0, 1, 0}, falling));
    EXPECT_TRUE(a.Dust().empty());

    a.fighter->SetAnimationBase(HumanidController::AnimStatesBase::BothDown);
    a.arena.Seconds(0.2f);
    ASSERT_EQ(a.fighter->Animator()->GetCurrentStateName(), "Both Down");
    for (Object* earlier : a.Dust()) a.arena.world->DestroyImmediate(earlier);  // the legs' own landing
    kicker->OnCollisionEnter(a.Contact(Rbs::Left_Leg, *floor, {0, 1, 0}, falling));
    std::vector<Object*> dust = a.Dust();
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_FLOAT_EQ(dust[0]->GetComponent<ParticleSystem>()->shapeRadius, 1.5f);
    EXPECT_FLOAT_EQ(dust[0]->transform().GetChild(0)->object().GetComponent<ParticleSystem>()->shapeRadius, 1.0f);
}

// A whole fighter flung into a wall: the real contacts kick dust at the wall with a thud,
// and a limb pressed on the wall goes soft.
TEST(LimbComponents, AFighterFlungIntoAWallKicksDustThudsAndSoftens) {
    LimbArena a;
    Object* wall = a.arena.world->CreateObject("Right Wall");
    wall->tag = "Wall";
    wall->layer = Layers::NameToLayer("Ground");
    wall->transform().SetPosition({1.2f, 2, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.6f, 6, 1});
    for (Rigidbody* body : a.fighter->GetComponentsInChildren<Rigidbody>()) body->SetVelocity({9, 1, 0});
    bool softened = false, turnedDust = false;
    for (int frame = 0; frame < 40; ++frame) {
        a.arena.Frames(1);
        for (Rbs limb : {Rbs::Head, Rbs::Right_Arm, Rbs::Left_Arm, Rbs::Right_Forearm, Rbs::Left_Forearm})
            softened = softened || a.Spring(limb) < 0.9f * a.InitialSpring(limb);
        for (Object* puff : a.Dust())
            turnedDust = turnedDust || std::abs(std::remainder(puff->transform().localEulerAngles().z - 90, 360.f)) < 0.5f;
    }
    EXPECT_TRUE(turnedDust);
    EXPECT_TRUE(softened);
    EXPECT_FALSE(a.Plays("Wall Impact Body").empty() && a.Plays("Wall Impact Limb").empty());
}

// A loose body that flies out of the view turns kinematic, sweeps speculatively, and stays.
TEST(OutOfBoundsPhysics, FreezesALooseBodyOnceItLeavesTheView) {
    FighterWorld arena;
    Object* knife = arena.world->CreateObject("Loose Knife");
    knife->transform().SetPosition({0, 2, 0});
    knife->AddComponent<SphereCollider>()->SetRadius(0.1f);
    auto* body = knife->AddComponent<Rigidbody>();
    body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    body->SetUseGravity(false);
    knife->AddComponent<OutOfBoundsPhysics>();
    body->SetVelocity({0, 30, 0});
    arena.Frames(5);
    EXPECT_FALSE(body->isKinematic());
    arena.Seconds(2);
    ASSERT_TRUE(body->isKinematic());
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
    Vec3 frozenAt = knife->transform().position();
    arena.Seconds(1);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(glm::distance(knife->transform().position(), frozenAt), 0, 1e-5f);
}

}  // namespace
