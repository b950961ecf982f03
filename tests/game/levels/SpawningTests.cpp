/*
 * Checks what the level builder puts into an arena: fighters with their position, facing, keys,
 * sorting order and colour, and spikes with their height and angle. Most tests build a Ruins level
 * and read the result through Team and the registry, while others call a LevelBuilder function
 * directly on objects or state they set up themselves. Game mode, bonus characters and equipped
 * colours are set before the build that reads them. Expected values for team two are usually
 * derived from team one's, by mirroring, by counting on or by a fixed shift.
 */
#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sorting.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "game/control/PlayerInput.h"
#include "game/fighter/HumanidController.h"
#include "game/seams/ArenaPieces.h"
#include "game/seams/ChainPoint.h"
#include "game/seams/CustomizationManager.h"

using namespace engine;
using Size = LevelData::ArenaSizes;
using Facing = HumanidTypes::FacingSide;

TEST_F(LevelRun, TeamTwoFighterBuiltFacingRightIsTurnedRound) {
    Build(Ruins(), RuinsLevel(0, Size::Medium));
    ControllerBase* one = Team(1).at(0);
    ControllerBase* two = Team(2).at(0);
    GameManager& game = run.game();
    struct Row {
        ControllerBase* fighter;
        float x;
        Facing facing;
        const char* tag;
        std::string offenseKey, defenseKey;
        int sortingOrder;
    } rows[] = {{one, -2.5f, Facing::Right, "Player1", game.teamOneOffenseKey, game.teamOneDefenseKey, 1},
                {two, 2.5f, Facing::Left, "Player2", game.teamTwoOffenseKey, game.teamTwoDefenseKey, 2}};
    // The two rows mirror each other in x and facing; tag, keys and sorting order follow the team.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        EXPECT_FLOAT_EQ(r.fighter->transform().position().x, r.x);
        EXPECT_FLOAT_EQ(r.fighter->spawnPosition.x, r.x);
        EXPECT_EQ(r.fighter->startFacing, r.facing);
        EXPECT_EQ(r.fighter->object().tag, r.tag);
        auto* input = r.fighter->GetComponent<PlayerInput>();
        EXPECT_EQ(input->offenseKey, r.offenseKey);
        EXPECT_EQ(input->defenseKey, r.defenseKey);
        EXPECT_EQ(r.fighter->GetComponent<SortingGroup>()->sortingOrder, r.sortingOrder);
    }
    EXPECT_EQ(one->team, 1);
    EXPECT_EQ(two->team, 2);
    EXPECT_EQ(run.registry().teamOnePlayerInputs.size(), 1u);
    // Team two's fighter does have a PlayerInput with team two's keys, as checked above; it is
    // only left out of the list.
    EXPECT_TRUE(run.registry().teamTwoPlayerInputs.empty()) << "team two's buttons reach nobody in a one-player fight";
}

TEST_F(LevelRun, TurningRoundMirrorsLayersChainsJointsAndTheHead) {
    // A fighter put together by hand with one part of each kind that turning has to change, so no
    // level is built here.
    Object* fighter = run.world->CreateObject("Fighter");
    auto* controller = fighter->AddComponent<HumanidController>();
    controller->startFacing = Facing::Right;
    Object* head = run.world->CreateObject("Head", fighter);
    run.world->CreateObject("Sprite", head)->AddComponent<SpriteRenderer>();
    Object* shin = run.world->CreateObject("Right Shin", fighter);
    shin->AddComponent<Rigidbody>();
    auto* joint = shin->AddComponent<ConfigurableJoint>();
    joint->SetAngularXMotion(JointMotion::Limited);
    joint->SetAngularXLimits(-10, 80);
    auto* chain = run.world->CreateObject("Neck Chain", head)->AddComponent<ChainPoint>();
    chain->chainPairId = ChainPoint::ChainPairID::T1_B;
    // NameToLayer gives a negative number for a layer that is not defined; the layer checks are
    // then left out.
    int physicsOne = Layers::NameToLayer("Physics 1");
    if (physicsOne >= 0) shin->layer = physicsOne;

    LevelBuilder::TurnFighterToOtherSide(*fighter, *controller, 2);
    EXPECT_EQ(controller->startFacing, Facing::Left);
    EXPECT_EQ(fighter->tag, "Player2");
    EXPECT_TRUE(head->FindChild("Sprite")->GetComponent<SpriteRenderer>()->flipX);
    // Only the team half of the id changes; the B stays.
    EXPECT_EQ(chain->chainPairId, ChainPoint::ChainPairID::T2_B);
    // Mirroring negates both limits and swaps them: -10 to 80 becomes -80 to 10. Negating without
    // the swap would put the low limit above the high one.
    EXPECT_FLOAT_EQ(joint->lowAngularXLimit(), -80);
    EXPECT_FLOAT_EQ(joint->highAngularXLimit(), 10);
    if (physicsOne >= 0) {
        // The test set a layer on the shin alone, yet the root is expected on team two's layer as
        // well.
        EXPECT_EQ(fighter->layer, Layers::NameToLayer("Physics 2"));
        EXPECT_EQ(shin->layer, Layers::NameToLayer("Physics 2"));
    }
}

TEST_F(LevelRun, TeamFightPlacesByPercentAndSortsTeamTwoAfterTeamOne) {
    // The index counts from zero, so 5 is the sixth level.
    Build(Ruins(), RuinsLevel(5, Size::Large));  // "Ruins 6 [t]": two a side
    std::vector<ControllerBase*> one = Team(1), two = Team(2);
    ASSERT_EQ(one.size(), 2u);
    ASSERT_EQ(two.size(), 2u);
    // Left wall's inner edge -8, buffer 0.5: 40 % is -3.2, 60 % is -4.8; team two mirrors.
    float xs[] = {-3.2f, -4.8f};
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(one[i]->spawnPosition.x, xs[i]);
        EXPECT_FLOAT_EQ(two[i]->spawnPosition.x, -xs[i]);
        EXPECT_EQ(one[i]->teamMemberIndex, i);
        EXPECT_EQ(one[i]->GetComponent<SortingGroup>()->sortingOrder, 1 + i);
        // Team two carries on where team one stops: 1 and 2, then 3 and 4. With one fighter a side
        // this gives the 1 and 2 of the first test.
        EXPECT_EQ(two[i]->GetComponent<SortingGroup>()->sortingOrder, 3 + i);
    }
}

TEST_F(LevelRun, OnePlayerBonusLevelInModeThreeSpawnsOneBonusCharacterOfTheFirstThreeModes) {
    run.game().currentGameMode = GameManager::GameMode::OnePlayer;
    LevelsManager::i->currentModeIndex = 3;
    // 99 lies far outside the arena, so a fighter placed there shows that the wrong entry was
    // used.
    LevelsManager::i->modeBonusLevelCharacters[3].positionX = 99;  // mode 3's own entry, never drawn
    LevelsManager::i->modeBonusLevelCharacters[3].overridePositionX = true;
    // Six builds give the pick several chances to land on the entry it must not use.
    for (int draw = 0; draw < 6; ++draw) {
        Build(Ruins(), LevelsManager::i->bonusLevels.at(0));
        ASSERT_EQ(Team(1).size(), 1u);
        EXPECT_NE(Team(1)[0]->spawnPosition.x, 99);
        EXPECT_EQ(run.registry().levelType, LoadedLevelManager::LevelType::bonus);
        run.Frames(1);
    }
}

TEST_F(LevelRun, LevelUpgradesOnlyForTeamOneOfAOnePlayerFightBuiltForARound) {
    using Mode = GameManager::GameMode;
    using Type = LoadedLevelManager::LevelType;
    // The first row meets every condition; each later row changes exactly one of them, so a
    // failing row points at the condition that broke.
    struct Case {
        Mode mode;
        Type type;
        Request to;
        bool upgrades;
    } cases[] = {{Mode::OnePlayer, Type::normal, Request::RoundSetup, true},
                 {Mode::OnePlayer, Type::bonus, Request::RoundSetup, false},
                 {Mode::OnePlayer, Type::normal, Request::TitleScreen, false},
                 {Mode::TwoPlayer, Type::normal, Request::RoundSetup, false},
                 {Mode::Comp, Type::normal, Request::RoundSetup, false}};
    // The function reads mode and level type from the game, so they are set directly and no level
    // is built.
    for (const Case& c : cases) {
        run.game().currentGameMode = c.mode;
        run.registry().levelType = c.type;
        EXPECT_EQ(LevelBuilder::ShouldUseLevelUpgrades(c.to), c.upgrades);
    }
}

TEST_F(LevelRun, SpikesStandHigherOnTheSideOfABossAndKeepTheirAngleOnSlopedIce) {
    Build(Ruins(), RuinsLevel(7, Size::Medium));
    // A copy: switching sides below leaves the manager's own prefab data as it was.
    PrefabData spikes = LevelsManager::i->vsPrefabSpikes;
    spikes.changeSides = true;  // team two's wall
    // The baseline has to be measured with an ordinary fighter type, otherwise the boss raise
    // would already be in it.
    Team(2).at(0)->humanidType = ControllerBase::HumanidType::original;  // the level's own fighter is a boss
    float plain = LevelBuilder::InstantiateArenaObjectPrefab(spikes)->transform().position().y;
    Team(2).at(0)->humanidType = ControllerBase::HumanidType::boss;
    float boss = LevelBuilder::InstantiateArenaObjectPrefab(spikes)->transform().position().y;
    // Only differences are compared, so the height of the arena's floor drops out.
    EXPECT_FLOAT_EQ(boss - plain, 0.5f);
    Team(2).at(0)->humanidType = ControllerBase::HumanidType::midboss;
    float midboss = LevelBuilder::InstantiateArenaObjectPrefab(spikes)->transform().position().y;
    EXPECT_FLOAT_EQ(midboss - plain, 0.25f);

    // Comes after the three measurements above, because from here on the registry has an ice and
    // spikes are raised onto it.
    Object* slope = LevelBuilder::InstantiateArenaObjectPrefab({.prefab = AssetRef<Template>("templates/arena/ice-slopped.json")});
    ASSERT_TRUE(run.registry().ice);
    Object* onIce = LevelBuilder::InstantiateArenaObjectPrefab(spikes);
    EXPECT_FLOAT_EQ(onIce->transform().localEulerAngles().z, 0) << "spikes keep their own angle";
    // The fighter is still a midboss at this point, so that height is the one to compare with.
    EXPECT_GT(onIce->transform().position().y, midboss) << "raised onto the ice";
    (void)slope;
}

TEST_F(LevelRun, TeamTwoWearsPlayerOnesColourMovedFourEntriesOn) {
    CustomizationManager* cosmetics = CustomizationManager::I();
    ASSERT_NE(cosmetics, nullptr);
    const auto& catalogue = cosmetics->playerColorEquippables;
    ASSERT_EQ(catalogue.size(), 8u);
    // The colour goes through a shade shift of zero for a team's first fighter: equal up to rounding.
    auto near = [](engine::Color a, engine::Color b) {
        // Alpha has to match exactly; only red, green and blue get the tolerance.
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && a.a == b.a;
    };
    // The shift wraps at the catalogue's eight entries: 0 + 4 is 4, 3 + 4 is 7, and 6 + 4 is 10,
    // which wraps to 2. The size check above guards these numbers.
    struct Row {
        int playerOne, teamTwo;
    } rows[] = {{0, 4}, {3, 7}, {6, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.playerOne);
        // Equipped before the build, since the fighters get their colours from it; each row builds
        // the level anew.
        cosmetics->SetEquippedOrSelected(EquippableType::playerColor, r.playerOne, 1, false);
        Build(Ruins(), RuinsLevel(0, Size::Medium));
        run.Frames(2);
        EXPECT_TRUE(near(Team(1).at(0)->color, catalogue[r.playerOne].color));
        EXPECT_TRUE(near(Team(2).at(0)->color, catalogue[r.teamTwo].color));
    }
}
