/*
 * Ties together the names that link a fighter's moves to its animation data. Moves and body types
 * map to clip names, the controller asset must contain those clips and the expected states, and an
 * override swaps clips by looking them up under the same names. The name of the controller also
 * decides which input move set a fighter uses. A renamed clip or state therefore has to change in
 * the content and in the lookup together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FighterWorld.h"
#include "engine/anim/Animator.h"
#include "game/fighter/AnimationNames.h"
#include "game/fighter/AnimationOverride.h"

using namespace engine;
using fighter_world::FighterWorld;
using Type = ControllerBase::HumanidType;
using Move = AnimationNames::AnimationTypes;

TEST(AnimationNames, EveryMoveOfEveryBodyType) {
    // Rows follow the numeric order of the moves and columns that of the body types, because both
    // loops cast plain integers to the enums. Reordering either enum breaks the table. The third
    // column is spelled "Humanoid" and the other two "Humanid", and the lookup must return exactly
    // that.
    const char* table[11][3] = {
        {"Humanid Idle", "Humanid MidBoss None", "Humanoid BossBrawl None"},
        {"Humanid Shuffle Back", "Humanid MidBoss Defense Down", "Humanoid BossBrawl Defense Down"},
        {"Humanid Dash Back", "Humanid MidBoss Defense Double Down", "Humanoid BossBrawl Defense Double Down"},
        {"Humanid Charge Block Breaker", "Humanid MidBoss Defense Double Down Charge", "Humanoid BossBrawl Defense Double Down Charge"},
        {"Humanid Block Breaker", "Humanid MidBoss Defense Double Down Charge Release",
         "Humanoid BossBrawl Defense Double Down Charge Release"},
        {"Humanid PrePunch", "Humanid MidBoss Offense Down", "Humanoid BossBrawl Offense Down"},
        {"Humanid Punch", "Humanid MidBoss Offense Up", "Humanoid BossBrawl Offense Up"},
        {"Humanid Dash Forward 2", "Humanid MidBoss Offense Double Down", "Humanoid BossBrawl Offense Double Down"},
        {"Humanid Head Butt 2", "Humanid MidBoss Offense Double Down Hold", "Humanoid BossBrawl Offense Double Down Hold"},
        {"Humanid Splits Up", "Humanid MidBoss Both Up", "Humanoid BossBrawl Both Up"},
        {"Humanid Splits", "Humanid MidBoss Both Down", "Humanoid BossBrawl Both Down"},
    };
    for (int move = 0; move < 11; ++move)
        for (int type = 0; type < 3; ++type)
            EXPECT_EQ(AnimationNames::GetClipNameFor(static_cast<Type>(type), static_cast<Move>(move)), table[move][type]);
    // A move just past the last row or below the first gives an empty name and does not read
    // outside the table.
    EXPECT_EQ(AnimationNames::GetClipNameFor(Type::original, static_cast<Move>(11)), "");
    EXPECT_EQ(AnimationNames::GetClipNameFor(Type::boss, static_cast<Move>(-1)), "");
    EXPECT_EQ(AnimationNames::GetClipNameForBU(Type::original), "Humanid Splits Up");
}

TEST(AnimationNames, TheFightersControllerHasEveryStateAndClipByName) {
    FighterWorld arena;  // the content root
    auto controller = Assets::Load<AnimatorController>("anim/controllers/Humanid Controller.json");
    // The Find calls return an index, which is negative when the name is absent, so 0 is a valid
    // hit.
    for (const char* state : {"None", "Offense Down", "Offense Up", "Offense Double Down", "Offense Double Down Hold",
                              "Defense Down", "Defense Double Down", "Defense Double Down Hold", "Defense Double Down Charge",
                              "Defense Double Down Charge Release", "Both Down"})
        EXPECT_GE(controller->FindState(state), 0) << state;
    // The clip names for the original body type must all occur in the controller, since an
    // override finds the clip to replace by its name.
    std::vector<std::string> clips;
    for (auto& clip : controller->clips()) clips.push_back(clip->name());
    for (int move = 0; move < 11; ++move) {
        std::string name = AnimationNames::GetClipNameFor(Type::original, static_cast<Move>(move));
        EXPECT_NE(std::find(clips.begin(), clips.end(), name), clips.end()) << name;
    }
    for (const char* p : {"CurrentAnimBase", "PreviousAnimBase", "AnimIsCancelable", "LimpLimbs", "Deactivated", "HoldingThrowingKnife"})
        EXPECT_GE(controller->FindParameter(p), 0) << p;
}

TEST(AnimationNames, PressesPlayTheirStates) {
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    Animator& animator = *fighter->Animator();
    arena.Frames(2);
    EXPECT_EQ(animator.GetCurrentStateName(), "None");
    using S = HumanidController::AnimStatesBase;
    // One fighter goes through all the steps in order, so each state is entered from the one
    // before it, not from a fresh start.
    const std::pair<S, const char*> steps[] = {{S::OffenseDown, "Offense Down"}, {S::OffenseUp, "Offense Up"},
                                               {S::Idle, "None"}, {S::DefenseDoubleDown, "Defense Double Down"},
                                               {S::BothDown, "Both Down"}};
    for (auto [state, name] : steps) {
        fighter->SetAnimationBase(state);
        // The punch is checked early, at 0.05 s, and then gets another 0.6 s before the next state
        // is requested. The other steps get 0.2 s to reach theirs.
        arena.Seconds(state == S::OffenseUp ? 0.05f : 0.2f);
        EXPECT_EQ(animator.GetCurrentStateName(), name);
        if (state == S::OffenseUp) arena.Seconds(0.6f);
    }
}

TEST(AnimationOverride, SwapsOnlyItsListedClipsAndAnEmptyOneStillWraps) {
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    Object* weapon = arena.world->CreateObject("Weapon", &fighter->object());
    // With no clips listed, Init still creates an override controller, and the fighter's
    // controller keeps its name. That matters because InputMoveSet() depends on the name.
    auto* empty = weapon->AddComponent<AnimationOverride>();
    empty->Init();
    ASSERT_NE(empty->animatorOverrideController, nullptr);
    EXPECT_EQ(fighter->Animator()->runtimeController()->name(), "Humanid Controller");
    auto* swap = weapon->AddComponent<AnimationOverride>();
    // The replacement is listed under the move, but clipOverrides is keyed by the name of the clip
    // being replaced: OU for the original body type is "Humanid Punch".
    swap->animationClipOverrides[Move::OU] = AssetRef<AnimationClip>("anim/clips/Humanid Head Butt 2.json");
    swap->Init();
    swap->DoOverrideAll(Type::original);
    EXPECT_EQ(swap->clipOverrides.Get("Humanid Punch")->name(), "Humanid Head Butt 2");
    // Null stands both for a clip without a replacement and for a name the controller does not
    // have. Setting an unknown name must be harmless too.
    EXPECT_EQ(swap->clipOverrides.Get("Humanid Idle"), nullptr);
    EXPECT_EQ(swap->clipOverrides.Get("no such clip"), nullptr);
    swap->clipOverrides.Set("no such clip", nullptr);
    // The second override wraps the first one's controller, not the base, so overrides stack in
    // the order of their Init calls.
    EXPECT_EQ(swap->animatorOverrideController->wrapped(), empty->animatorOverrideController);
}

TEST(InputMoveSet, AControllerNamedWithALowerCaseV2SelectsTheSecondSet) {
    // The match is case-sensitive: "Fighter v2" selects the second set and "Fighter V2" does not.
    const std::pair<const char*, ControllerBase::InputMoveSets> cases[] = {
        {"Humanid Controller", ControllerBase::InputMoveSets::original},
        {"Fighter v2", ControllerBase::InputMoveSets::v2},
        {"Fighter V2", ControllerBase::InputMoveSets::original}};
    for (auto [name, expected] : cases) {
        FighterWorld arena;
        HumanidController* fighter = arena.Spawn(1, 0);
        // The name is set on a wrapper made for this fighter, which leaves the loaded controller's
        // own name alone.
        auto wrapper = AnimatorOverrideController::Create(fighter->Animator()->runtimeController());
        wrapper->SetName(name);
        fighter->Animator()->SetRuntimeController(wrapper);
        EXPECT_EQ(fighter->InputMoveSet(), expected) << name;
    }
}
