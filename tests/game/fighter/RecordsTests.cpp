/*
 * Covers the fighter's data records and the rules for looking them up and loading them. The first
 * tests build specs, attachments and strikes by hand and read back defaults and overrides. The
 * later ones use a FighterWorld to check strike lookup, the single CombatManager, the pose kept by
 * JointFix and the rejection of bad JSON.
 */
#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "engine/base/Log.h"
#include "game/fighter/JointFix.h"

using namespace engine;
using fighter_world::FighterWorld;

TEST(Records, DefaultsOfANewSpecAndTheWaysToMakeAnAttachment) {
    BoneSpecs spec;
    EXPECT_TRUE(spec.useSpring);
    EXPECT_FALSE(spec.symetrical || spec.useLimits || spec.giveIk || spec.customLimbMass);
    Attachment authored;
    EXPECT_TRUE(authored.parentedAttachment && authored.matchBoneRotation);
    EXPECT_EQ(authored.scale, Vec2(1, 1));
    // The trailing true and 5 set intVar. The next constructor call passes false without a number
    // and leaves intVar at 0.
    Attachment pouch({}, 0.1f, 0.2f, false, false, Sides::Left, true, 2, true, 5);
    EXPECT_EQ(pouch.intVar, 5);
    EXPECT_FALSE(pouch.customizeColor);
    EXPECT_EQ(pouch.scale, Vec2(1, 1));
    Attachment scaled({}, Vec2(2, 3), 0, 0, true, true, Sides::Both, false, 0, false);
    EXPECT_EQ(scaled.scale, Vec2(2, 3));
    EXPECT_EQ(scaled.intVar, 0);
    Attachment coloured({}, true, Color(1, 0, 0, 1), 0, 0, true, true, Sides::Both, false, 0);
    EXPECT_TRUE(coloured.customizeColor);
    EXPECT_EQ(coloured.scale, Vec2(1, 1));
    // With a duplicate name the first entry wins.
    SpriteSet set{{{"Head", "a"}, {"Head", "b"}}};
    EXPECT_EQ(set.Find("Head")->sprite, "a");
}

// A knock-out value is used when its has flag is set and the caller asks for a knock-out;
// otherwise the ordinary value is returned. With forces 3 and 9, true gives 9 and false gives 3.
TEST(Records, KnockOutOnlyVectorAndForceOnlyForKnockOutsThatHaveThem) {
    StrikeData strike;
    strike.strikeVector = {1, 0};
    strike.strikeForce = 3;
    EXPECT_EQ(strike.GetStrikeVector(true), Vec2(1, 0));
    strike.hasKnockoutOnlyStrikeVector = true;
    strike.knockoutOnlyStrikeVector = {0, 1};
    strike.hasKnockoutOnlyStrikeForce = true;
    strike.knockoutOnlyStrikeForce = 9;
    EXPECT_EQ(strike.GetStrikeVector(true), Vec2(0, 1));
    EXPECT_EQ(strike.GetStrikeVector(false), Vec2(1, 0));
    EXPECT_EQ(strike.GetStrikeForce(true), 9);
    EXPECT_EQ(strike.GetStrikeForce(false), 3);
}

TEST(Records, StrikeLookupPrefersTheFightersOwnThenTheTuning) {
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    CombatManager& combat = *arena.combatManager;
    // Compares addresses, so the lookup must return the manager's own record and not a copy.
    EXPECT_EQ(fighter->GetStrikeData(3), &combat.strikeDatas[3]);
    // Indexes without a record give null, so callers must check the result before using it.
    EXPECT_EQ(fighter->GetStrikeData(5), nullptr);
    EXPECT_EQ(fighter->GetStrikeData(10), nullptr);  // no special strikes authored
    EXPECT_EQ(fighter->GetStrikeData(-1), nullptr);
    StrikeData own;
    own.name = "Bat Swing";
    // The fighter's own record hides the shared one at the same index and leaves the manager's
    // data untouched.
    fighter->overrideStrikeData[3] = own;
    EXPECT_EQ(fighter->GetStrikeData(3)->name, "Bat Swing");
}

TEST(Records, ASecondCombatManagerDestroysItsOwnObject) {
    FighterWorld arena;
    Object* second = arena.world->CreateObject("Second");
    second->AddComponent<CombatManager>();
    // The duplicate's removal is checked after a frame has run, while the static pointer must
    // still name the first manager.
    arena.Frames(1);
    EXPECT_EQ(CombatManager::i.Get(), arena.combatManager);
    EXPECT_EQ(arena.world->Find("Second"), nullptr);
}

TEST(Records, AJointSwitchedOffAndOnGetsItsPoseBackOnTheNextFrame) {
    FighterWorld arena;
    Object* joint = arena.world->CreateObject("Joint");
    joint->AddComponent<JointFix>();
    joint->transform().SetLocalPosition({1, 2, 0});
    Log::SetCapture(true);
    joint->SetActive(false);
    Log::SetCapture(false);
    // Switching off resets the position to zero, so the later (1, 2, 0) must come from a pose
    // JointFix remembered.
    EXPECT_EQ(joint->transform().localPosition(), Vec3(0, 0, 0));
    joint->SetActive(true);
    arena.Frames(1);
    EXPECT_EQ(joint->transform().localPosition(), Vec3(1, 2, 0));
}

TEST(Records, BadTuningIsRejectedWhenItLoads) {
    FighterWorld arena;
    Json tuning = Assets::LoadJson("data/combat/CombatManager.json");
    // An empty strike list must fail validation.
    tuning["components"][0]["strikeDatas"] = Json::array();
    ReadContext tuningCtx("bad.json");
    EXPECT_THROW(ValidateObjectTree(tuning, tuningCtx), ContentError);
    Json fighter = Assets::LoadJson(fighter_world::kTemplate);
    // "Neck" is not one of the rig's limbs, so a bone that names it as parent cannot be resolved.
    fighter["components"][1]["boneSpecs"][1]["boneParent"] = "Neck";
    ReadContext fighterCtx("bad-fighter.json");
    EXPECT_THROW(ValidateObjectTree(fighter, fighterCtx), ContentError);
}
