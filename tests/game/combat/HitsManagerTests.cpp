// The shared hit operations and the response table: the push clamp, the speed-scaled hit
// sound, the lookup order with its fall-throughs, bindings checked at load, the effect's
// colouring and turn, and the block's one effect per struck entity and activation.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/combat/CombatWorld.h"

namespace {
using Rbs = HumanidController::Rbs;
using Attack = HitsManager::AttackType;

TEST(HitPush, TheTotalMultiplierIsClampedToZeroToTwo) {
    // The two numbers are added before clamping: 1.5 + 0.8 = 2.3 is cut to 2, -0.3 is raised to 0,
    // and 0.5 + 0.25 passes as 0.75. A sum of exactly 2 stays.
    const struct {
        float multi, addition, total;
    } cases[] = {{1.5f, 0.8f, 2}, {-0.3f, 0, 0}, {0.5f, 0.25f, 0.75f}, {2, 0, 2}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HitsManager::CalcTotalHitForceMulti(c.multi, c.addition), c.total) << c.multi << " + " << c.addition;
}

TEST(HitSound, VolumeRisesWithTheStrikingLimbsSpeedFromTheLeastShareToFull) {
    CombatWorld arena;
    arena.SpawnPair();
    const CombatManager& combat = *CombatManager::i;  // 0.3 at 2 m/s and below, full at 14 and above
    StrikeArea* punch = CombatWorld::AreaOn(arena.one, Rbs::Right_Forearm);
    const float groupVolume = arena.audio->library().FindGroup("Strike")->volume;
    // Speed here is the sum of the absolute x and y parts, not the length of the vector: {5, -3}
    // counts as 8, half way from 2 to 14, so the volume is 0.3 + 0.7 * 0.5 = 0.65. {9, 9} counts
    // as 18 and is full, though its length is about 12.7. The multiplier comes last and so can
    // take the volume below the 0.3 floor, as in the second case: 0.5 * 0.3 = 0.15.
    const struct {
        engine::Vec3 velocity;
        float multi, volume;
    } cases[] = {{{0, 0, 0}, 1, combat.minStrikeSoundPercent},
                 {{1, -1, 0}, 0.5f, 0.5f * combat.minStrikeSoundPercent},
                 {{5, -3, 0}, 1, combat.minStrikeSoundPercent + (1 - combat.minStrikeSoundPercent) * 0.5f},
                 {{-20, 0, 0}, 1, 1},
                 {{9, 9, 0}, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        punch->parentRigidBody->SetVelocity(c.velocity);
        EXPECT_FLOAT_EQ(HitsManager::CalculateAndPlayHitSound(*punch, "Strike", c.multi), c.volume);
        // The method returns the volume without the group's own; what reaches the backend is that
        // value times the group volume.
        EXPECT_FLOAT_EQ(arena.Plays("Strike").back(), c.volume * groupVolume);
    }
}

// Two entries list "Head": the first answers only strong hits, the second normal ones.
constexpr const char* kTable = R"({
  "name": "Dummy",
  "components": [{
    "type": "HitController",
    "canBeHit": true,
    "entityHitResponses": [
      {"names": ["Head"], "hitResponses": [{"attackTypes": ["Strong"], "onHit": ["OnGlobalDefaultHitResponse"]}]},
      {"names": ["Body", "Head"], "hitResponses": [
        {"attackTypes": ["Weak"], "onHit": []},
        {"attackTypes": ["Normal", "Weak"], "onHit": ["OnGlobalDefaultHitResponse"]}]}
    ]
  }]
})";

TEST(HitTable, LookupWalksEntriesInOrderAndFallsThroughToALaterOne) {
    CombatWorld arena;
    auto* table = arena.world->BuildFromJson(engine::Json::parse(kTable), "test table")->GetComponent<HitController>();
    // Kept as a reference because the cases compare addresses within the table; pointers into a
    // copy would not match.
    const auto& entries = table->entityHitResponses;
    // Strong on Head stops at the first entry. Normal finds no match there and goes on to the
    // second. Weak is in both of that entry's responses and the earlier one wins, even though its
    // onHit is empty. A type not listed for the name gives null, and so does "head", as names are
    // case-sensitive.
    const struct {
        const char* name;
        Attack type;
        const OnHitResponseEvent* expected;
    } cases[] = {{"Head", Attack::Strong, &entries[0].hitResponses[0].onHit},
                 {"Head", Attack::Normal, &entries[1].hitResponses[1].onHit},
                 {"Head", Attack::Weak, &entries[1].hitResponses[0].onHit},
                 {"Body", Attack::Strong, nullptr},
                 {"head", Attack::Normal, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(table->GetOnHitResponse(c.name, c.type), c.expected) << c.name << " " << engine::EnumToString(c.type);
    EXPECT_EQ(table->GetDefaultOnHitResponse(), nullptr);  // an empty default counts as none
}

TEST(HitTable, ABindingToAnUnknownResponseFailsAtLoad) {
    engine::Json response = engine::Json::parse(R"({"attackTypes": ["Normal"], "onHit": ["OnHeadHitRespons"]})");
    HitResponse out;
    engine::ReadContext ctx("test table");
    // The attack type is one that the table above also uses, so the throw has to come from the
    // misspelt response name.
    EXPECT_THROW(engine::ReadValue(response, out, ctx), engine::ContentError);
}

TEST(HitEffect, WhiteChildrenTakeTheHitColourOthersHalfOfItAndLeftTurnsTheEffect) {
    CombatWorld arena;
    const engine::Color red{1, 0, 0, 1};
    auto* tmpl = engine::Assets::Load<engine::Template>("templates/effects/hit-knockout.json").get();
    engine::ParticleSystem* effect =
        HitsManager::DoOnHitEffect({1, 2, 0}, tmpl, HitsManager::EffectDirection::Left, red);
    ASSERT_NE(effect, nullptr);
    engine::Object* sparks = effect->object().FindChild("Sparks");
    engine::Object* stars = effect->object().FindChild("Stars");
    // The authored colour is read from a second, fresh instance, since the effect's own Stars have
    // already been recoloured.
    const engine::Color starsAuthored =
        arena.world->Instantiate(*tmpl)->FindChild("Stars")->GetComponent<engine::ParticleSystem>()->startColor.min;
    EXPECT_EQ(effect->startColor.min, red);
    EXPECT_EQ(sparks->GetComponent<engine::ParticleSystem>()->startColor.min, red);
    EXPECT_EQ(stars->GetComponent<engine::ParticleSystem>()->startColor.min, engine::Lerp(red, starsAuthored, 0.5f));
    EXPECT_FLOAT_EQ(effect->flipRotation, 1);
    // A half turn may read back as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::abs(effect->transform().localEulerAngles().z), 180, 1e-3);
    EXPECT_FLOAT_EQ(stars->GetComponent<engine::ParticleSystem>()->startRotationDegrees.max, 0);  // tagged to flip
    EXPECT_EQ(effect->transform().position(), engine::Vec3(1, 2, 0));
}

TEST(HitBlock, ThreeCollidersOfOneEntityGetThreeSoundsButOneEffect) {
    CombatWorld arena;
    arena.SpawnPair();
    engine::Object* entity = arena.world->CreateObject("Crate");
    entity->AddComponent<HitController>()->canBeHit = true;
    for (float x : {-1.f, 0.f, 1.f}) {
        engine::Object* part = arena.world->CreateObject("Plank", entity);
        part->layer = engine::Layers::NameToLayer("Physics 2");
        part->transform().SetPosition({x * 0.05f, 6, 0});
        part->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    }
    // The strike is aimed at the middle plank. The planks are 0.2 wide with centres only 0.05
    // apart, so the area touches all three, and they share the one HitController on the crate.
    arena.Aim(arena.one, Rbs::Right_Forearm, 0, *entity->children()[1])->CheckForStrikeHits();
    EXPECT_EQ(arena.Plays("Strike").size(), 3u);
    int effects = 0;
    for (engine::Object* root : arena.world->roots()) effects += root->name == "Block Effect";
    EXPECT_EQ(effects, 1);
}

}  // namespace
