#include <gtest/gtest.h>

#include "game/levels/GenerationRecords.h"
#include "game/levels/LevelTags.h"
#include "game/levels/LevelsManager.h"

using M = LevelModes::LevelMode;

TEST(LevelTags, KindAndSubTitleFromTheName) {
    struct Case {
        const char* name;
        M mode;
        const char* subText;
    } cases[] = {
        {"x [bonus] [b]", M::bonus, ""},         // the bonus tag is searched first
        {"x [midboss]", M::midboss, ""},          // although it ends in "boss]"
        {"Ruins [S]", M::slowmo, ""},             // case-blind
        {"y (i)", M::normal, "ICEY"},
        {"Ruins 4 [m] (s)", M::midboss, "BULLET TIME"},
        {"Ruins 2 [i] (t)", M::icey, "RUMBLE"},
        {"Ruins 6 [teamfight]", M::teamfight, ""},
        {"Ruins 8 [b]", M::boss, ""},
        {"Ruins 1", M::normal, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelTags::GetLevelMode(c.name), c.mode) << c.name;
        EXPECT_EQ(LevelTags::GetSubText(LevelTags::Lower(c.name)), c.subText) << c.name;
    }
}

TEST(LevelTags, DisplayWordsWithNormalForAnythingElse) {
    EXPECT_EQ(LevelsManager::GetLevelModeName(M::boss), "boss");
    EXPECT_EQ(LevelsManager::GetLevelModeName(M::slowmo), "bullet time");
    EXPECT_EQ(LevelsManager::GetLevelModeName(M::normal), "normal");
    EXPECT_EQ(LevelsManager::GetLevelModeName(static_cast<M>(9)), "normal");
}

TEST(ArenaLayouts, AnEmptyDirectLayoutGivesNoneEvenWhenAnotherSizeHasOne) {
    ArenaData arena;
    arena.mediumLevelData.emplace();
    EXPECT_EQ(arena.GetArenaLevelData(LevelData::ArenaSizes::Small), nullptr);
    EXPECT_NE(arena.GetArenaLevelData(LevelData::ArenaSizes::Medium), nullptr);
    EXPECT_NE(arena.GetArenaLevelData(static_cast<LevelData::ArenaSizes>(7)), nullptr) << "other values read as Medium";
}

TEST(GenerationRecords, WeightTablesKeepTheirAuthoredOrder) {
    auto rules = engine::ReadRecord<LevelGenerationRules>(
        engine::Json::parse(R"({"arenaWeights": {"keyData": ["City", "Ruins", "Dojo"], "valueData": [1, 2, 0.5]},
                                "levelExculsions": {"exclusions": [{"exclusionType": "self", "resolveOnA": true,
                                  "valueA": "Shield.metal", "valueB": "FightStyle.cuffed"}]},
                                "symetricChance": 25})"),
        "rules.json");
    std::vector<GeneratedLevelData::Arena> order;
    for (const auto& [arena, weight] : rules.arenaWeights) order.push_back(arena);
    using A = GeneratedLevelData::Arena;
    EXPECT_EQ(order, (std::vector<A>{A::City, A::Ruins, A::Dojo}));
    ASSERT_EQ(rules.levelExculsions.exclusions.size(), 1u);
    EXPECT_EQ(rules.levelExculsions.exclusions[0].exclusionType, ExclusionPair::ExclusionType::self);
    EXPECT_EQ(ExclusionPair::ExclusionOptions().front(), "ArenaSizes.Small");
    EXPECT_EQ(ExclusionPair::ExclusionOptions().back(), "Team.One");
}
