/*
 * Builds levels through the LevelRun fixture and checks what is left in the registry, the arena
 * root and the asset cache. A build whose layout is already loaded finishes inside the call, while
 * one that needs a load waits and leaves the old level in place until the layout arrives. The
 * tests therefore differ in whether they run frames between a build and its checks. The last test
 * calls the chain pairing directly on points it creates itself.
 */
#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/seams/ArenaPieces.h"
#include "game/seams/ChainPoint.h"
#include "game/ui/UiManager.h"

using namespace engine;
using Size = LevelData::ArenaSizes;

namespace {
constexpr const char* kRuinsLarge = "data/layouts/ruins-large.json";

/// Records what the registry holds at the moment its fighter is switched off by a teardown.
class RegistryProbe : public Component {
public:
    std::string* levelSeenAtTeardown = nullptr;  // outlives the probe, which goes with its fighter
    void OnDisable() override { *levelSeenAtTeardown = LoadedLevelManager::I()->levelData.name; }
};
}  // namespace

TEST_F(LevelRun, RuinsLevelStandsWithItsLayoutWallsAndFighters) {
    Build(Ruins(), RuinsLevel(0, Size::Medium));
    run.Frames(1);
    LoadedLevelManager& registry = run.registry();
    EXPECT_EQ(registry.levelData.name, "Ruins 1");
    EXPECT_EQ(registry.arenaData.name, "Ruins");
    for (const char* piece : {"Ruins Background", "Ruins Floor", "Ruins Left Wall", "Ruins Right Wall", "Ruins Ceiling",
                              "Ruins Pillar", "Ruins Vines", "Ruins Rubble", "Ruins Statue Head"})
        EXPECT_NE(ArenaChild(piece), nullptr) << piece;
    ASSERT_TRUE(registry.floor && registry.leftWall && registry.rightWall);
    // The inner edges lie at -6 and 6, so the Medium arena is 12 units wide and centred on zero.
    EXPECT_FLOAT_EQ(registry.GetWallEdge(LoadedLevelManager::Wall::left, 0), -6);
    EXPECT_FLOAT_EQ(registry.GetWallEdge(LoadedLevelManager::Wall::right, 0), 6);
    ASSERT_EQ(Team(1).size(), 1u);
    ASSERT_EQ(Team(2).size(), 1u);
    // One fighter a team was asserted just above, so a third child could only be left over from
    // the level built at start-up.
    EXPECT_EQ(run.world->Find("Arena Characters")->transform().childCount(), 2u) << "the dojo's fighters are gone";
}

TEST_F(LevelRun, SameArenaAndSizeTwiceLoadsAndReleasesNothing) {
    Build(Ruins(), RuinsLevel(0, Size::Medium));
    run.Frames(1);
    // The state is held by reference and shows later changes, while layout and handle are copies
    // of its values before the second build.
    LevelBuilder::State& state = LevelBuilder::CurrentState();
    auto layout = state.arenaLevelData;
    std::string handle = state.handle;

    // This is another level of the same arena and size. No frame runs before the checks, so the
    // build has to be complete when the call returns.
    Build(Ruins(), RuinsLevel(2, Size::Medium));
    EXPECT_EQ(Assets::PendingAsyncCount(), 0u) << "no load asked for";
    EXPECT_EQ(run.registry().levelData.name, "Ruins 3") << "built at once, in the same call";
    EXPECT_EQ(state.arenaLevelData, layout);
    EXPECT_EQ(state.handle, handle);
    EXPECT_TRUE(Assets::IsLoaded<ArenaLevelData>(handle));
}

TEST_F(LevelRun, HeldLayoutLoadKeepsTheOldLevelStandingAndRefusesASecondBuild) {
    Build(Ruins(), RuinsLevel(0, Size::Medium));
    run.Frames(1);
    // The test needs a layout that is not loaded yet. With a loaded one the build would finish at
    // once and there would be no waiting phase to look at.
    ASSERT_FALSE(Assets::IsLoaded<ArenaLevelData>(kRuinsLarge));
    // A Handle is kept instead of the raw pointer because it reads as false once the fighter is
    // destroyed, which is checked at the end.
    Handle<ControllerBase> oldFighter = Team(2).front();
    std::string levelSeenAtTeardown;
    // The probe sits on a fighter of the old level and writes into a local string, so the result
    // can still be read after the fighter and the probe are gone.
    oldFighter->object().AddComponent<RegistryProbe>()->levelSeenAtTeardown = &levelSeenAtTeardown;

    // Held loads stay pending however many frames run, which makes the waiting phase last as long
    // as the test wants.
    Assets::HoldAsync(true);
    Build(Ruins(), RuinsLevel(4, Size::Large));
    run.Frames(3);
    EXPECT_EQ(run.registry().levelData.name, "Ruins 1") << "the registry keeps the old level while the layout loads";
    EXPECT_TRUE(oldFighter && oldFighter->object().activeSelf());
    EXPECT_TRUE(LevelBuilder::CurrentState().buildWaiting);

    // The refused request names a dojo level. It is dropped and not queued: after the release it
    // is the Ruins level that stands.
    Build(Arena(0), Arena(0).levels[1]);
    EXPECT_EQ(run.registry().levelData.name, "Ruins 1") << "a second build while one waits is refused";

    Assets::HoldAsync(false);
    // One frame is enough for the load to land, the old level to be torn down and the new one to
    // be built.
    run.Frames(1);
    EXPECT_EQ(run.registry().levelData.name, "Ruins 5 [s]");
    EXPECT_EQ(levelSeenAtTeardown, "Ruins 5 [s]") << "the registry is written before the teardown";
    EXPECT_FALSE(oldFighter) << "the old fighters are destroyed at the end of that frame";
    EXPECT_EQ(LevelBuilder::CurrentState().previousArenaLoadedName, "Ruins_Large");
}

TEST_F(LevelRun, LeavingTheRuinsLayoutKeepsItLoaded) {
    Build(Ruins(), RuinsLevel(4, Size::Large));
    run.Frames(2);
    ASSERT_TRUE(Assets::IsLoaded<ArenaLevelData>(kRuinsLarge));
    Build(Arena(0), Arena(0).levels[1]);
    run.Frames(2);
    EXPECT_EQ(run.registry().arenaData.name, "Dojo");
    EXPECT_TRUE(Assets::IsLoaded<ArenaLevelData>(kRuinsLarge));
}

TEST_F(LevelRun, FailedBuildGoesBackToTheTitleScreen) {
    // The arena has a name but no layout, so there is nothing to build the level from.
    ArenaData nowhere;
    nowhere.name = "Nowhere";
    Build(nowhere, RuinsLevel(0, Size::Medium));
    ASSERT_TRUE(run.RunUntil(States::TitleScreen));
    // The title screen has a level of its own in the Ruins arena, so the registry ends up naming
    // that one and neither the failed level nor the arena "Nowhere".
    EXPECT_EQ(run.registry().levelData.name, "main menu");
    EXPECT_EQ(run.registry().arenaData.name, "Ruins");
}

TEST_F(LevelRun, TitleTakesTheKindWordAndTheSubTitleAbove) {
    run.game().boolSettings["tips"] = true;
    LevelData level = RuinsLevel(1, Size::Medium);
    // The square tag sets the kind, icey, and the round one sets the sub title, rumble; the title
    // shows both.
    level.name = "Ruins 2 [i] (t)";
    Build(Ruins(), level);
    run.Frames(1);
    Object* title = ArenaChild("Background Text 2");
    ASSERT_NE(title, nullptr);
    auto* text = title->FindChild("Text")->GetComponent<Text>();
    EXPECT_EQ(text->text, "<cspace=+0.08em><size=25%><color=white>menus/rumble</color></size></cspace>\nmenus/icey");
    EXPECT_FLOAT_EQ(title->FindChild("Text")->GetComponent<RectTransform>()->anchoredPosition.y, 10);
    Color slowmo = UiManager::i->backgroundTextSlowmoColor;
    // Red, green and blue come from the slowmo colour, while the alpha is a separate 0.55.
    EXPECT_EQ(text->color, (Color{slowmo.r, slowmo.g, slowmo.b, 0.55f})) << "icey shares bullet time's colour";
    Object* tip = ArenaChild("Tips Text");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->FindChild("Backing/Text")->GetComponent<Text>()->text, "tips/2");

    // "Ruins 1" carries no tag, so this build checks two things at once: the tip goes with the
    // setting, and the title goes with the kind.
    run.game().boolSettings["tips"] = false;
    Build(Ruins(), RuinsLevel(0, Size::Medium));
    run.Frames(1);
    EXPECT_EQ(ArenaChild("Tips Text"), nullptr) << "no tip with the setting off";
    EXPECT_EQ(ArenaChild("Background Text 2"), nullptr) << "a level without a kind has no title";
}

TEST_F(LevelRun, LayoutWithoutACeilingTemplateBuildsNoCeiling) {
    ArenaData arena = Ruins();
    arena.name = "Open Ruins";
    // The Medium layout is copied into the arena's direct slot, so clearing its ceiling below
    // changes this copy and not the asset that other tests load.
    arena.mediumLevelData = *arena.a_mediumLevelData.Get();
    arena.mediumLevelData->ceilingPrefab = {};
    Build(arena, RuinsLevel(0, Size::Medium));
    run.Frames(1);
    EXPECT_EQ(run.registry().arenaData.name, "Open Ruins");
    EXPECT_EQ(ArenaChild("Ruins Ceiling"), nullptr);
    EXPECT_NE(ArenaChild("Ruins Floor"), nullptr);
}

TEST_F(LevelRun, SlopedIceOnlyRegistersOnAMediumArena) {
    for (Size size : {Size::Small, Size::Medium}) {
        LevelData level = RuinsLevel(1, size);
        // The sloped ice replaces the level's whole object list, so nothing else listed there can
        // account for the registry's ice.
        level.arenaObjects = {PrefabData{.prefab = AssetRef<Template>("templates/arena/ice-slopped.json")}};
        Build(Ruins(), level);
        // Small runs first and must leave the reference empty; Medium then has to fill it within
        // the call, as no frame has run yet.
        EXPECT_EQ(static_cast<bool>(run.registry().ice), size == Size::Medium) << EnumToString(size);
        run.Frames(2);
    }
}

TEST_F(LevelRun, ChainsPairByIdThenSwappedSideNeverWithTornDownPoints) {
    // Every point gets its own object. The object's name matters, since it is what sets the
    // torn-down point apart from the others.
    auto point = [&](const char* name, ChainPoint::ChainPairID id, bool primary = false) {
        auto* p = run.world->CreateObject(name)->AddComponent<ChainPoint>();
        p->chainPairId = id;
        p->isPrimarySettings = primary;
        return p;
    };
    using Id = ChainPoint::ChainPairID;
    // This point shares T1_A with the neck and would be its direct partner, but the name "Destroy"
    // marks it as torn down, so pairing has to pass it over.
    ChainPoint* leftover = point("Destroy", Id::T1_A);
    ChainPoint* neck = point("Neck", Id::T1_A, true);
    ChainPoint* ring = point("Ring", Id::T2_A);
    ChainPoint* leg = point("Leg", Id::T1_C);
    ChainPoint* lonely = point("Lonely", Id::T1_D);
    std::vector<ChainPoint*> all{leftover, neck, ring, leg, lonely};
    // Both passes work on the same list. The neck must still have exactly one chain afterwards, so
    // the second pass may not add to what the first has made.
    LevelBuilder::GenerateChains(all, true);
    LevelBuilder::GenerateChains(all, false);
    ASSERT_EQ(neck->generatedTo.size(), 1u);
    EXPECT_EQ(neck->generatedTo[0].Get(), ring) << "no T1_A partner but the torn-down one: the swapped side";
    EXPECT_FALSE(leftover->chainGenerated);
    // T1_C and T1_D have neither a second point of the same id nor one with that letter on the T2
    // side, so both stay without a chain.
    EXPECT_FALSE(leg->chainGenerated || lonely->chainGenerated);
}
