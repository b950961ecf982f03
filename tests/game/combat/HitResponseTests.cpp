// The fighter's answers to landed strikes on the real rig and content: the head knock-out with
// its slow motion, the head trade, the guard break and its shield, the forearm clash, and the
// damage look.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CameraRig.h"
#include "game/combat/Shield.h"
#include "game/fighter/Eyes.h"
#include "game/fighter/SpriteSwaper.h"
#include "tests/game/combat/CombatWorld.h"

namespace {
using Rbs = HumanidController::Rbs;

struct KnockoutCase {
    int teamTwoSize;
    bool shakes;
    bool stillFrozen;  // 0.15 s after the slow motion starts: the whole team down freezes longer
};

class HeadKnockout : public ::testing::TestWithParam<KnockoutCase> {};

TEST_P(HeadKnockout, KnocksOutWithSlowMotionAndRaisedPhysicsRate) {
    const KnockoutCase c = GetParam();
    CombatWorld arena;
    arena.SpawnPair();
    // The extra fighter at x = 4 is registered and not struck, so team 2 is not wholly down after
    // the hit and the freeze should end sooner.
    if (c.teamTwoSize > 1) arena.Register(arena.Spawn(2, 4));
    arena.cameraManager->doScreenShake = c.shakes;
    TimeManager& time = *TimeManager::i;

    StrikeArea* punch = arena.Aim(arena.one, Rbs::Right_Forearm, 0, CombatWorld::Limb(arena.two, Rbs::Head));
    punch->CheckForStrikeHits();

    // No frame has run yet: the checks down to the shake read what the strike call did on the
    // spot. isKnockedOut is read only after one frame.
    EXPECT_FALSE(arena.two->hitController->canBeHit);
    EXPECT_FLOAT_EQ(arena.world->time().fixedDeltaTime, time.increaseFixedTime);
    EXPECT_EQ(arena.Plays("Knockout").size(), 1u);
    EXPECT_LT(arena.world->Find("Main Camera")->GetComponent<engine::Camera>()->orthographicSize,
              arena.cameraManager->levelOrthoSize);  // the zoom punch
    EXPECT_EQ(arena.world->Find("Main Camera")->GetComponent<engine::CameraRig>()->isShaking(), c.shakes);
    arena.Frames(1);
    EXPECT_TRUE(arena.two->isKnockedOut);
    EXPECT_FALSE(arena.one->isKnockedOut);

    // The wait ends 0.15 s after the slow-motion delay. By then the physics step is back to its
    // original length in every case, but timeScale is still 0 only where the whole team is down.
    arena.Seconds(time.knockoutSlowStartDelay + 0.15f);
    EXPECT_FLOAT_EQ(arena.world->time().fixedDeltaTime, time.originalFixedTime);
    EXPECT_EQ(arena.world->time().timeScale == 0, c.stillFrozen);
}

INSTANTIATE_TEST_SUITE_P(Teams, HeadKnockout,
                         ::testing::Values(KnockoutCase{1, true, true}, KnockoutCase{2, true, false},
                                           KnockoutCase{1, false, true}));

TEST(HeadTrade, TwoActiveHeadAreasMeetingKnockBothOutInOneFrame) {
    CombatWorld arena;
    arena.SpawnPair();
    // Only the first head reaches the second; the second head's own area is on but meets
    // nothing, so the first fighter falls only by the trade.
    StrikeArea* first = arena.Aim(arena.one, Rbs::Head, 2, CombatWorld::Limb(arena.two, Rbs::Head));
    // The index has to be set before StartStrike, which switches the area on with that strike. Aim
    // does this for the first fighter.
    arena.two->strikeIndex = 2;
    CombatWorld::AreaOn(arena.two, Rbs::Head)->StartStrike();

    first->CheckForStrikeHits();
    EXPECT_FALSE(arena.one->hitController->canBeHit);
    EXPECT_FALSE(arena.two->hitController->canBeHit);
    EXPECT_EQ(arena.Plays("Knockout").size(), 2u);
    arena.Frames(1);
    EXPECT_TRUE(arena.one->isKnockedOut);
    EXPECT_TRUE(arena.two->isKnockedOut);
    // Neither area was stopped before that frame, so a count still at 2 shows that no head is
    // knocked out twice.
    EXPECT_EQ(arena.Plays("Knockout").size(), 2u);
}

class GuardBreak : public ::testing::TestWithParam<bool> {};

TEST_P(GuardBreak, StrongArmHitMakesBothArmsAndTheLeftHandLimp) {
    bool hands = GetParam();
    CombatWorld arena;
    arena.SpawnPair(1.2f, hands);
    StrikeArea* breaker = arena.Aim(arena.one, Rbs::Left_Forearm, 1, CombatWorld::Limb(arena.two, Rbs::Right_Arm));
    breaker->CheckForStrikeHits();

    // LimpLimbs walks the flags by enum value, so this list must be in enum order to compare
    // equal. The right hand is not in it, so a rig with hands fails if that one goes limp too.
    std::vector<Rbs> expected{Rbs::Right_Arm, Rbs::Left_Arm, Rbs::Right_Forearm, Rbs::Left_Forearm};
    if (hands) expected.push_back(Rbs::Left_Hand);
    EXPECT_EQ(arena.LimpLimbs(arena.two), expected);
    EXPECT_EQ(arena.Plays("Breaker").size(), 1u);
    EXPECT_TRUE(arena.two->hitController->canBeHit);
}

INSTANTIATE_TEST_SUITE_P(Rigs, GuardBreak, ::testing::Values(false, true));

class ShieldInCheck : public ::testing::TestWithParam<bool> {};

TEST_P(ShieldInCheck, SolidShieldBoxAnswersInsteadOfTheArm) {
    bool solid = GetParam();
    CombatWorld arena;
    arena.SpawnPair();
    engine::Object& forearm = CombatWorld::Limb(arena.two, Rbs::Right_Forearm);
    engine::Object* shield = arena.world->CreateObject("Shield", &forearm);
    // The shield takes the fighter's layer so that the other team's strike can meet it. It hangs
    // from the forearm but sits at the upper arm's centre, where the strike is aimed, so the check
    // meets shield and arm together.
    shield->layer = arena.two->object().layer;
    shield->transform().SetPosition(CombatWorld::Limb(arena.two, Rbs::Right_Arm).transform().position());
    shield->AddComponent<Shield>();
    auto* box = shield->AddComponent<engine::BoxCollider>();
    box->SetSize({0.1f, 0.5f, 0.3f});
    // As a trigger the box doesn't count as a shield: the arm is hit and the guard breaks.
    box->SetTrigger(!solid);

    StrikeArea* breaker = arena.Aim(arena.one, Rbs::Left_Forearm, 1, CombatWorld::Limb(arena.two, Rbs::Right_Arm));
    breaker->CheckForStrikeHits();
    EXPECT_EQ(arena.LimpLimbs(arena.two).empty(), solid);
    EXPECT_EQ(arena.Plays("Breaker").empty(), solid);
}

INSTANTIATE_TEST_SUITE_P(Shields, ShieldInCheck, ::testing::Values(true, false));

class ForearmClash : public ::testing::TestWithParam<bool> {};

TEST_P(ForearmClash, LeftForearmMeetingAnActiveLeftForearmBreaksTheGuard) {
    bool victimStriking = GetParam();
    CombatWorld arena;
    arena.SpawnPair();
    // The cases differ only in whether the victim's own left forearm area is on, and it must be on
    // before the check. Then strike 0 breaks the guard; otherwise the same strike is a plain
    // block.
    if (victimStriking) CombatWorld::AreaOn(arena.two, Rbs::Left_Forearm)->StartStrike();
    StrikeArea* jab = arena.Aim(arena.one, Rbs::Left_Forearm, 0, CombatWorld::Limb(arena.two, Rbs::Left_Forearm));
    jab->CheckForStrikeHits();
    EXPECT_EQ(!arena.LimpLimbs(arena.two).empty(), victimStriking);
    EXPECT_EQ(arena.Plays("Breaker").size(), victimStriking ? 1u : 0u);
    if (!victimStriking) {
        EXPECT_FALSE(arena.Plays("Strike").empty());  // the plain block
    }
}

INSTANTIATE_TEST_SUITE_P(Clashes, ForearmClash, ::testing::Values(true, false));

class DamageLook : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DamageLook, RepeatedPunchesEndWithBothEyesSwollenAndTheThirdHeadSheet) {
    CombatWorld arena;
    HumanidController* f = arena.Spawn(1, 0);
    arena.Frames(1);  // the fighter finds its eyes
    engine::Object* sprite = f->object().FindChild("Head/Sprite");
    ASSERT_NE(sprite, nullptr);
    auto* swapper = sprite->GetComponent<SpriteSwaper>();
    ASSERT_NE(swapper, nullptr);
    Eyes* eyes = f->eyes.Get();
    ASSERT_NE(eyes, nullptr);
    f->headDamageResourceBase = 4;
    // Seeding comes after spawning and the first frame, so random numbers drawn there can't shift
    // the ones the punches use.
    engine::Random::InitState(GetParam());

    // The end state adds up to five steps, 1 + 1 on the eyes and 3 on the head. Ten punches are
    // more than that, so the damage must also stop at those limits under each seed.
    for (int punch = 0; punch < 10; ++punch) f->IncreaseGraphicalDamage();
    EXPECT_EQ(eyes->damage, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(f->headDamage, 3);
    // The sheet number is the base plus the damage: 4 + 3 = 7. After the reset it is Head0 and not
    // Head4, so the base doesn't count for an unhurt head.
    EXPECT_EQ(swapper->SpriteSheetName, "Head7");
    f->ResetHeadDamage();
    EXPECT_EQ(swapper->SpriteSheetName, "Head0");
}

INSTANTIATE_TEST_SUITE_P(Seeds, DamageLook, ::testing::Values(1u, 2u, 3u, 7u, 42u));

}  // namespace
