// The practice and bonus targets on the real rig and content: a clean head hit clears the
// target's hittable flag for half a second of game time, and the bonus dummy pays gold by the
// strike's attack type only while the bonus timer runs.
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/targets/BonusDummyController.h"
#include "tests/game/combat/CombatWorld.h"

namespace {
using Rbs = HumanidController::Rbs;

// A CombatWorld holding one attacker and one dummy facing it, with helpers that land a strike on
// the dummy's head and read the result.
class Targets : public CombatWorld {
public:
    // The base class has already made the world, so the body only fills it: the GameManager first,
    // then the attacker, then the dummy. The dummy comes straight from the given template, so it
    // has to be initialised and reset by hand before the one frame is run.
    explicit Targets(const char* templatePath) {
        game = world->CreateObject("GameManager")->AddComponent<GameManager>();
        one = Spawn(1, -0.8f);
        Register(one);
        const engine::Template* tmpl = engine::Assets::Load<engine::Template>(templatePath).get();
        engine::Object* o = world->Instantiate(*tmpl, nullptr, {0.8f, 0, 0}, engine::Quat(1, 0, 0, 0));
        dummy = o->GetComponent<DummyController>();
        dummy->InitController();
        dummy->ResetForSetupRound();
        Frames(1);
    }
    HitController& Hits() { return *dummy->hitController.Get(); }
    engine::Object& Head() { return *dummy->object().FindChild("Leg/Head"); }
    // Calls CheckForStrikeHits directly instead of waiting for a frame to do it, so a test can
    // read the hittable flag, the played effects and the gold straight after this returns.
    void Hit(int strikeIndex) { Aim(one, Rbs::Right_Forearm, strikeIndex, Head())->CheckForStrikeHits(); }

    GameManager* game = nullptr;
    DummyController* dummy = nullptr;
};
}  // namespace

TEST(TrainingDummy, AHeadHitHoldsOffHitsForHalfASecondOfGameTime) {
    Targets arena("templates/targets/training-dummy.json");
    ASSERT_TRUE(arena.Hits().canBeHit);
    arena.Hit(0);
    EXPECT_FALSE(arena.Hits().canBeHit);
    EXPECT_EQ(arena.Plays("Knockout").size(), 1u);
    // Taken right after the strike check. The two loops step until 0.45 and 0.55 s have passed on
    // the game clock, which brackets the half second from both sides without counting frames.
    double hitAt = arena.world->time().time;
    while (arena.world->time().time - hitAt < 0.45) arena.Frames(1);
    EXPECT_FALSE(arena.Hits().canBeHit) << "0.45 s of game time after the hit";
    arena.Hit(0);
    EXPECT_EQ(arena.Plays("Knockout").size(), 1u) << "a hit while held off is not answered";
    while (arena.world->time().time - hitAt < 0.55) arena.Frames(1);
    EXPECT_TRUE(arena.Hits().canBeHit);
}

TEST(BonusDummy, PaysByAttackTypeWhileTheTimerRunsAndNothingAtZero) {
    bool sawStrong = false, sawOther = false;
    for (int index : {0, 1}) {
        for (float timer : {5.f, 0.f}) {
            Targets arena("templates/targets/bonus-dummy.json");
            auto* bonus = dynamic_cast<BonusDummyController*>(arena.dummy);
            ASSERT_NE(bonus, nullptr);
            // The type is read from the content instead of being tied to the index; the last check
            // fails if strikes 0 and 1 stop covering both kinds.
            bool strong = arena.one->GetStrikeData(index)->attackType == HitsManagerTypes::AttackType::Strong;
            (strong ? sawStrong : sawOther) = true;
            // Set after the arena's own frame, so that frame cannot run the timer down.
            arena.game->bonusLevelTimer = timer;
            // Starting from 10 shows that pay is added to the gold already there: a payment of 3
            // would leave 13.
            arena.game->floatSettings["gold"] = 10;
            arena.Hit(index);
            ASSERT_FALSE(arena.Hits().canBeHit) << "the hit landed: strike " << index;
            float paid = timer > 0 ? (strong ? bonus->goldToGivePerHitStrong : bonus->goldToGivePerHit) : 0;
            EXPECT_FLOAT_EQ(arena.game->totalBonusLevelGoldGained, paid) << "strike " << index << " timer " << timer;
            EXPECT_FLOAT_EQ(arena.game->floatSettings["gold"], 10 + paid) << "strike " << index;
            EXPECT_EQ(arena.Plays("Coins Rattle").size(), timer > 0 ? 1u : 0u) << "strike " << index;
            EXPECT_EQ(arena.Plays("Knockout").size(), 1u) << "the knock-out feedback plays either way";
        }
    }
    EXPECT_TRUE(sawStrong && sawOther) << "strikes 0 and 1 cover both amounts";
}
