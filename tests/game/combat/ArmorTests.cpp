// Helmets and shields on the real rig, templates and sounds: a helmet's points, damage sprite and
// thrown pieces; a shield met in the same check answering for the helmet; wood breaking and metal
// holding; and every piece back home, whole, by the end of the walk to spawn.
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Armor.h"
#include "game/combat/LimbArmor.h"
#include "game/combat/Shield.h"
#include "tests/game/combat/CombatWorld.h"

namespace {
using Rbs = HumanidController::Rbs;
using Facing = HumanidTypes::FacingSide;

// Puts the attachment on the limb and hands back its Kit component. The lookup is dereferenced
// unchecked, so the template must carry Kit on the very object that the arena's Wear returns.
template <class Kit>
Kit& Wear(CombatWorld& arena, HumanidController* f, Rbs limb, const char* file) {
    return *arena.Wear(f, limb, file).GetComponent<Kit>();
}

// A piece counts as thrown while its body is not kinematic, so pieces resting on the kit add 0 and
// loose ones 1. Each fragment must carry a Rigidbody, since the result is used unchecked.
size_t Flying(const FragmentedAttachment& kit) {
    size_t n = 0;
    for (const auto& f : kit.fragments) n += !f->GetComponent<engine::Rigidbody>()->isKinematic();
    return n;
}

std::string ShownSprite(const Armor& helmet) {
    return helmet.sprite->GetComponent<engine::SpriteRenderer>()->sprite.path();
}

/// A fresh activation of the attacker's right forearm jab on the helmet.
void Jab(CombatWorld& arena, const Armor& helmet) {
    StrikeArea* area = CombatWorld::AreaOn(arena.one, Rbs::Right_Forearm);
    // An area answers a collider once per activation, so the last strike has to end before Aim
    // starts the next; without the stop a second jab could leave the helmet untouched.
    area->StopStrike();
    arena.Aim(arena.one, Rbs::Right_Forearm, 0, helmet.object())->CheckForStrikeHits();
    arena.Frames(1);
}

// The two lists run in step, one entry per hit, and the pieces are a running total. For the
// two-hit helmet, {1, 0} and {2, 4} mean that the first jab leaves one point with two pieces out
// and the second leaves none with four out. The last point entry must be 0, because the test goes
// on to expect one break and a bare head.
struct HelmetCase {
    const char* file;
    std::vector<int> pointsAfterHits;
    std::vector<size_t> piecesOutAfterHits;
};

class HelmetStages : public ::testing::TestWithParam<HelmetCase> {};

TEST_P(HelmetStages, EachHeadHitCostsAPointShowsTheNextSpriteAndThrowsItsStage) {
    const HelmetCase c = GetParam();
    CombatWorld arena;
    arena.SpawnPair();
    Armor& helmet = Wear<Armor>(arena, arena.two, Rbs::Head, c.file);
    EXPECT_EQ(ShownSprite(helmet), helmet.sprites[0].path());
    for (size_t hit = 0; hit < c.pointsAfterHits.size(); ++hit) {
        Jab(arena, helmet);
        SCOPED_TRACE(hit);
        EXPECT_EQ(helmet.hitPoints, c.pointsAfterHits[hit]);
        EXPECT_EQ(Flying(helmet), c.piecesOutAfterHits[hit]);
        bool whole = helmet.hitPoints > 0;
        EXPECT_EQ(helmet.limbArmor->armorActive, whole);
        EXPECT_EQ(helmet.sprite->activeSelf(), whole);
        if (whole) {
            // sprites[0] is the undamaged look, so hit 0 should show sprites[1]. The check is
            // skipped at zero points, where the sprite object is switched off.
            EXPECT_EQ(ShownSprite(helmet), helmet.sprites[hit + 1].path());
        }
        EXPECT_FALSE(arena.two->isKnockedOut);  // the helmet took the hit, not the head
    }
    EXPECT_EQ(arena.Plays("Armor Break").size(), 1u);
    Jab(arena, helmet);  // bare now: the head takes it
    EXPECT_TRUE(arena.two->isKnockedOut);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HelmetStages,
                         ::testing::Values(HelmetCase{"templates/attachments/helmet.json", {0}, {4}},
                                           HelmetCase{"templates/attachments/helmet-two-hit.json", {1, 0}, {2, 4}}));

TEST(Helmet, TwoHitsInOneFrameBreakItOnce) {
    CombatWorld arena;
    arena.SpawnPair();
    Armor& helmet = Wear<Armor>(arena, arena.two, Rbs::Head, "templates/attachments/helmet.json");
    arena.one->strikeIndex = 0;
    // Both checks run before a frame passes, so the second punch follows the first at once. The
    // single point must stop at 0 and not go to -1, four pieces are out, and the spare hit must
    // not pass on to the head.
    for (Rbs limb : {Rbs::Right_Forearm, Rbs::Left_Forearm}) {
        StrikeArea* area = CombatWorld::AreaOn(arena.one, limb);
        area->transform().SetPosition(helmet.transform().position());
        area->StartStrike();
        area->CheckForStrikeHits();
    }
    arena.Frames(1);
    EXPECT_EQ(helmet.hitPoints, 0);
    EXPECT_EQ(arena.Plays("Armor Break").size(), 1u);
    EXPECT_EQ(Flying(helmet), 4u);
    EXPECT_FALSE(arena.two->isKnockedOut);
}

TEST(Helmet, AShieldMetInTheSameCheckAnswersInstead) {
    CombatWorld arena;
    arena.SpawnPair();
    Armor& helmet = Wear<Armor>(arena, arena.two, Rbs::Head, "templates/attachments/helmet-two-hit.json");
    Shield& shield = Wear<Shield>(arena, arena.two, Rbs::Right_Forearm, "templates/attachments/shield-wood.json");
    StrikeArea* jab = arena.Aim(arena.one, Rbs::Right_Forearm, 0, helmet.object());
    // The colliders are handed in with the helmet first, so the shield can't win merely by being
    // met earlier. The helmet then keeps both its points and the wood's damage sound plays once.
    std::array<engine::Handle<engine::Collider>, 2> met{helmet.GetComponent<engine::Collider>(), shield.Box()};
    jab->CheckForStrikeHits(StrikeArea::ColliderList(met));
    arena.Frames(1);
    EXPECT_EQ(helmet.hitPoints, 2);
    EXPECT_EQ(arena.Plays("Wood Damage").size(), 1u);
    EXPECT_TRUE(shield.IsWhole());
    EXPECT_FALSE(arena.two->isKnockedOut);
}

// The parameter is true for the wooden shield and false for the metal one.
class ShieldKinds : public ::testing::TestWithParam<bool> {};

TEST_P(ShieldKinds, TwoStrongHitsBreakWoodOnceAndLeaveMetalAsItWas) {
    bool wood = GetParam();
    CombatWorld arena;
    arena.SpawnPair();
    Shield& shield = Wear<Shield>(arena, arena.two, Rbs::Right_Forearm,
                                  wood ? "templates/attachments/shield-wood.json" : "templates/attachments/shield-metal.json");
    auto* forearmCollider = CombatWorld::Limb(arena.two, Rbs::Right_Forearm).GetComponent<engine::Collider>();
    EXPECT_FALSE(forearmCollider->enabled());  // the shield's box stands in for the arm
    arena.one->strikeIndex = 1;
    for (Rbs limb : {Rbs::Left_Forearm, Rbs::Right_Forearm}) {
        StrikeArea* area = CombatWorld::AreaOn(arena.one, limb);
        area->transform().SetPosition(shield.transform().position());
        area->StartStrike();
        std::array<engine::Handle<engine::Collider>, 1> met{shield.Box()};
        area->CheckForStrikeHits(StrikeArea::ColliderList(met));
    }
    arena.Frames(1);
    EXPECT_EQ(shield.IsWhole(), !wood);
    EXPECT_EQ(Flying(shield), wood ? shield.fragments.size() : 0u);
    EXPECT_EQ(forearmCollider->enabled(), wood);  // a broken shield leaves the arm to be hit
    // Sound and break are counted apart: each of the two hits plays the wood sound, giving 2,
    // although there is only one shield to break.
    EXPECT_EQ(arena.Plays("Wood Break").size(), wood ? 2u : 0u);
    EXPECT_TRUE(arena.LimpLimbs(arena.two).empty());  // the shield answered, not the guard
}

INSTANTIATE_TEST_SUITE_P(WoodAndMetal, ShieldKinds, ::testing::Values(true, false));

TEST(Shield, ABlockShowsOneEffectPerActivationAndSoundsForEveryCollider) {
    CombatWorld arena;
    arena.SpawnPair();
    Shield& shield = Wear<Shield>(arena, arena.two, Rbs::Right_Forearm, "templates/attachments/shield-metal.json");
    StrikeArea* jab = arena.Aim(arena.one, Rbs::Right_Forearm, 0, shield.object());
    engine::Collider& box = *shield.Box();
    HitController& table = *arena.two->hitController;
    // Calling OnHit directly steps round the once-per-collider rule of CheckForStrikeHits, so one
    // box can stand for two colliders of a shield. The area's blockEffectDone still holds one
    // entry after the second call, while the sound plays both times.
    shield.OnHit(*jab, box, table);
    shield.OnHit(*jab, box, table);
    EXPECT_EQ(jab->blockEffectDone.size(), 1u);
    EXPECT_EQ(arena.Plays("Armor Damage").size(), 2u);
}

TEST(RoundReset, EveryPieceIsHomeAndWholeByTheEndOfTheWalkToSpawn) {
    CombatWorld arena;
    arena.SpawnPair();
    Armor& helmet = Wear<Armor>(arena, arena.two, Rbs::Head, "templates/attachments/helmet-two-hit.json");
    Shield& shield = Wear<Shield>(arena, arena.two, Rbs::Right_Forearm, "templates/attachments/shield-wood.json");
    Jab(arena, helmet);
    Jab(arena, helmet);
    arena.one->strikeIndex = 1;
    StrikeArea* breaker = arena.Aim(arena.one, Rbs::Left_Forearm, 1, shield.object());
    shield.OnWoodStrongHit(*breaker, *shield.Box(), *arena.two->hitController);
    arena.Seconds(1);  // the pieces fall and scatter
    // The rest proves nothing unless both kits are really broken, so the test stops here if either
    // is still whole.
    ASSERT_EQ(helmet.hitPoints, 0);
    ASSERT_FALSE(shield.IsWhole());

    const float walk = 0.6f;
    for (IActiveAttachment* kit : {static_cast<IActiveAttachment*>(&helmet), static_cast<IActiveAttachment*>(&shield)}) {
        // The reset comes before the move, and both kits get the same walk time. The wait below is
        // exactly that long, so anything still travelling or not restored at 0.6 s fails.
        kit->ResetForSetupRound();
        kit->MoveToSpawn(walk);
    }
    arena.Seconds(walk);
    EXPECT_EQ(helmet.hitPoints, helmet.initialHitPoints);
    EXPECT_TRUE(helmet.limbArmor->armorActive);
    EXPECT_EQ(ShownSprite(helmet), helmet.sprites[0].path());
    EXPECT_TRUE(shield.IsWhole());
    for (const FragmentedAttachment* kit : {static_cast<FragmentedAttachment*>(&helmet), static_cast<FragmentedAttachment*>(&shield)}) {
        EXPECT_EQ(Flying(*kit), 0u);
        for (size_t i = 0; i < kit->fragments.size(); ++i) {
            engine::Object& piece = *kit->fragments[i];
            EXPECT_FALSE(piece.transform().GetChild(0)->object().transform().GetChild(0)->object().activeSelf());
            // Home is asked of the kit by the piece's own index and read after the walk; the piece
            // must be less than 5 cm from it.
            EXPECT_LT(glm::distance(piece.transform().position(), kit->GetFragmentTweenPosition(i)), 0.05f) << piece.name;
        }
    }
}
}  // namespace
