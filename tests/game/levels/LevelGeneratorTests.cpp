// The daily competition's level generator on the real catalogue: the fixed draw order, the
// same level for the same seed, the symmetric roll and the exclusion pairs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RandomDraws.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/LevelsManager.h"
#include "tests/game/core/GameWorld.h"

namespace engine {
// GoogleTest finds PrintTo through the namespace of its argument, so it has to live in engine. The
// kind is used as an index, so the names must stay in the order of the enumerators.
void PrintTo(const RandomDraw& d, std::ostream* os) {
    const char* kinds[] = {"Value", "FloatRange", "IntRange", "UInt"};
    *os << "{Kind::" << kinds[static_cast<int>(d.kind)] << ", " << d.min << ", " << d.max << "}";
}
}  // namespace engine

using engine::RandomDraw;
using Kind = RandomDraw::Kind;
using Arena = GeneratedLevelData::Arena;
using Size = LevelData::ArenaSizes;
using Shield = CharacterData::Shield;

namespace {
// Entries go in one by one in the order listed. A key given twice would keep a single entry with
// the later weight.
template <class K>
SerializedDictionary<K, float> Weights(std::initializer_list<std::pair<K, float>> entries) {
    SerializedDictionary<K, float> table;
    for (auto& [key, weight] : entries) table[key] = weight;
    return table;
}

// The values are written as "Table.Option". resolveOnA picks the side that gives way: with true,
// the option named in valueA is redrawn when both sides hold.
ExclusionPair Pair(ExclusionPair::ExclusionType type, bool resolveOnA, const char* a, const char* b) {
    ExclusionPair pair;
    pair.exclusionType = type;
    pair.resolveOnA = resolveOnA;
    pair.valueA = a;
    pair.valueB = b;
    return pair;
}

/// Two arenas, two sizes and two or three choices of every piece of kit.
LevelGenerationRules SmallRules() {
    // Each hand has a single option of weight 1, so its draw is still taken, over the range 0 to
    // 1, but cannot change the kit.
    LevelGenerationRules rules;
    rules.arenaWeights = Weights<Arena>({{Arena::Ruins, 1}, {Arena::City, 2}});
    rules.arenaSizeOptionWeights = Weights<Size>({{Size::Small, 1}, {Size::Large, 1}});
    rules.helmetOptionWeights = Weights<CharacterData::Helmet>({{CharacterData::Helmet::none, 1}, {CharacterData::Helmet::oneHit, 1}});
    rules.shieldOptionWeights = Weights<Shield>({{Shield::none, 1}, {Shield::wood, 1}, {Shield::metal, 2}});
    rules.leftHandWeaponOptionWeights = Weights<CharacterData::LeftHandWeapon>({{CharacterData::LeftHandWeapon::none, 1}});
    rules.rightHandWeaponOptionWeights = Weights<CharacterData::RightHandWeapon>({{CharacterData::RightHandWeapon::none, 1}});
    rules.fightStyleOptionWeights = Weights<CharacterData::FightStyle>(
        {{CharacterData::FightStyle::brawl, 3}, {CharacterData::FightStyle::cuffed, 1}});
    rules.symetricChance = 50;
    return rules;
}

// Fighters are compared as JSON, field by field. Only the first fighter of a team is looked at,
// and an empty team throws through at(0).
engine::Json Character(const std::vector<CharacterPrefabData>& team) { return engine::WriteValue(team.at(0).characterData); }

class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        run.Start("Game");
        run.Frames(2);
        ASSERT_NE(LevelsManager::i.Get(), nullptr);
    }
    // Recording is switched on around the generator call alone, so no other draw gets into the
    // list. It must be switched off before the return, because the recorder holds a pointer to a
    // local vector. The level itself stays in last for the caller.
    std::vector<RandomDraw> Record(int seed, const LevelGenerationRules& rules) {
        std::vector<RandomDraw> draws;
        engine::RecordRandomDraws(&draws);
        last = LevelGenerator::GenerateRandomLevel(seed, rules);
        engine::RecordRandomDraws(nullptr);
        return draws;
    }
    GameWorld run;
    GeneratedLevelData last;
};
}  // namespace

TEST_F(Generator, DrawsInTheFixedOrderWithTheBoundsOfEveryList) {
    LevelGenerationRules rules = SmallRules();
    // One self pair and one global pair make the list long enough to need a shuffle and also bring
    // in the draw for the global pair's sides.
    rules.levelExculsions.exclusions = {
        Pair(ExclusionPair::ExclusionType::self, true, "Shield.metal", "Team.Two"),
        Pair(ExclusionPair::ExclusionType::global, false, "ArenaSizes.Small", "FightStyle.cuffed"),
    };
    // The roll; arena (weights 1 + 2) and size; helmet, shield (1 + 1 + 2), left hand, right
    // hand and style (3 + 1), each twice; the pairs' shuffle; the global pair's sides; and team
    // two's metal shield redrawn from the list without metal (2 of the 4 weight left).
    const std::vector<RandomDraw> golden = {
        {Kind::Value, 0, 1},      {Kind::FloatRange, 0, 3}, {Kind::FloatRange, 0, 2}, {Kind::FloatRange, 0, 2},
        {Kind::FloatRange, 0, 2}, {Kind::FloatRange, 0, 4}, {Kind::FloatRange, 0, 4}, {Kind::FloatRange, 0, 1},
        {Kind::FloatRange, 0, 1}, {Kind::FloatRange, 0, 1}, {Kind::FloatRange, 0, 1}, {Kind::FloatRange, 0, 4},
        {Kind::FloatRange, 0, 4}, {Kind::IntRange, 0, 2},   {Kind::IntRange, 0, 2},   {Kind::FloatRange, 0, 2}};
    // The length of the list belongs to this seed. A redraw happens only when a pair's two sides
    // both hold: here team two draws the metal shield, which adds the last entry, while the Small
    // and cuffed pair adds none. Another seed or other weights may give a longer or shorter list.
    EXPECT_EQ(Record(424242, rules), golden);
}

TEST_F(Generator, TheSameSeedGivesTheSameLevelWhateverCameBefore) {
    const LevelGenerationRules rules = SmallRules();
    // The template is saved as JSON text values before the first call, so any change the generator
    // made to it would show at the end.
    const engine::Json templateBefore = LevelsManager::i->generatedLevelData.Write();
    const engine::Json first = LevelGenerator::GenerateRandomLevel(20261227, rules).Write();
    // These draws and the level of seed 99 move the shared random state. The generator has to seed
    // it anew on each call for the two levels to match.
    for (int i = 0; i < 17; ++i) engine::Random::value();
    LevelGenerator::GenerateRandomLevel(99, rules);
    EXPECT_EQ(LevelGenerator::GenerateRandomLevel(20261227, rules).Write(), first);
    EXPECT_EQ(LevelsManager::i->generatedLevelData.Write(), templateBefore) << "the template is never changed";
}

TEST_F(Generator, TheSymmetricRollAlwaysTakesItsDrawAndDecidesTeamTwosFighter) {
    for (int chance : {0, 100}) {
        LevelGenerationRules rules = SmallRules();
        rules.symetricChance = chance;
        int mirrored = 0;
        for (int seed = 1; seed <= 40; ++seed) {
            std::vector<RandomDraw> draws = Record(seed, rules);
            // At 0 and 100 percent the outcome is already settled, yet the draw may not be
            // skipped: without it every later draw would move up by one and the same seed would
            // give another level.
            ASSERT_EQ(draws.at(0).kind, Kind::Value) << "the roll is the first draw, also at " << chance << "%";
            mirrored += Character(last.teamOnePrefabs) == Character(last.teamTwoPrefabs);
        }
        // At 0 percent two independent kits agree in helmet with chance 1/2, in shield with 6/16
        // and in style with 10/16. That is about 0.12 together, or some 5 of 40 seeds, which
        // leaves a wide margin below 20.
        if (chance == 100) EXPECT_EQ(mirrored, 40);
        else EXPECT_LT(mirrored, 20) << "at 0% team two draws its own kit (same only by chance)";
    }
}

TEST_F(Generator, ASelfPairResolvedOnAKeepsTeamOnesMetalShieldAndRedrawsTeamTwos) {
    LevelGenerationRules rules = SmallRules();
    rules.shieldOptionWeights = Weights<Shield>({{Shield::metal, 3}, {Shield::wood, 1}});
    rules.symetricChance = 0;  // a mirrored team two would carry team one's kept shield
    rules.levelExculsions.exclusions = {Pair(ExclusionPair::ExclusionType::self, true, "Shield.metal", "Team.Two")};
    int teamOneMetal = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        last = LevelGenerator::GenerateRandomLevel(seed, rules);
        teamOneMetal += last.teamOnePrefabs.at(0).characterData->shield == Shield::metal;
        // Once metal is taken out of the list, wood is the only choice left for team two.
        EXPECT_NE(last.teamTwoPrefabs.at(0).characterData->shield, Shield::metal) << "seed " << seed;
    }
    // Metal has 3 of the 4 weight, so about 45 of 60 seeds should give it to team one. The bound
    // of 20 merely shows that the pair does not take it away there too.
    EXPECT_GT(teamOneMetal, 20);
}

TEST_F(Generator, AGlobalPairRedrawsAnyTeamHoldingAAndASingleItemListRedrawsToItself) {
    LevelGenerationRules rules = SmallRules();
    // Cuffed is the only style, so the first pair is met by every team that draws metal, and its
    // shield is redrawn to none.
    rules.fightStyleOptionWeights = Weights<CharacterData::FightStyle>({{CharacterData::FightStyle::cuffed, 1}});
    rules.shieldOptionWeights = Weights<Shield>({{Shield::metal, 1}, {Shield::none, 1}});
    rules.levelExculsions.exclusions = {
        Pair(ExclusionPair::ExclusionType::global, true, "Shield.metal", "FightStyle.cuffed"),
        Pair(ExclusionPair::ExclusionType::global, true, "FightStyle.cuffed", "Shield.none"),
    };
    // A team with no shield then meets the second pair, whose redraw can only return cuffed again.
    // This must end with the pair still in place instead of looping or drawing from an empty list.
    // The pairs are shuffled, so the result has to hold in either order.
    for (int seed = 1; seed <= 30; ++seed) {
        last = LevelGenerator::GenerateRandomLevel(seed, rules);
        for (const auto* team : {&last.teamOnePrefabs, &last.teamTwoPrefabs}) {
            EXPECT_EQ(team->at(0).characterData->shield, Shield::none) << "seed " << seed;
            EXPECT_EQ(team->at(0).characterData->fightStyle, CharacterData::FightStyle::cuffed) << "seed " << seed;
        }
    }
}
