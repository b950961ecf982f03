/*
 * Checks the parts of the level catalogue that need no running game: the tags in level names, the
 * layout an arena gives for a size, and the reading of generation rules from JSON. The rule tests
 * share one valid rule set, built by RulesJson, and each refusal case spoils a single field of it.
 * What the reader accepts here is what the generator may later draw from.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/levels/GenerationRecords.h"
#include "game/levels/LevelTags.h"
#include "game/levels/LevelsManager.h"

using M = LevelModes::LevelMode;

TEST(LevelTags, KindAndSubTitleFromTheName) {
    // Square brackets carry the kind and round ones the sub title, and the two are read
    // independently: "y (i)" stays normal although it has a sub title.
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
        // GetLevelMode is given the raw name and copes with "[S]" itself, while GetSubText is
        // given a name already in lower case.
        EXPECT_EQ(LevelTags::GetSubText(LevelTags::Lower(c.name)), c.subText) << c.name;
    }
}

TEST(LevelTags, DisplayWordsWithNormalForAnythingElse) {
    EXPECT_EQ(LevelsManager::GetLevelModeName(M::boss), "boss");
    EXPECT_EQ(LevelsManager::GetLevelModeName(M::slowmo), "bullet time");
    EXPECT_EQ(LevelsManager::GetLevelModeName(M::normal), "normal");
    // The value 9 has no enumerator, so this takes the fallback branch.
    EXPECT_EQ(LevelsManager::GetLevelModeName(static_cast<M>(9)), "normal");
}

TEST(ArenaLayouts, AnEmptyDirectLayoutGivesNoneEvenWhenAnotherSizeHasOne) {
    ArenaData arena;
    // emplace makes the Medium slot present though its layout is blank. The Small slot stays
    // empty, and the lookup must answer with null instead of handing out Medium.
    arena.mediumLevelData.emplace();
    EXPECT_EQ(arena.GetArenaLevelData(LevelData::ArenaSizes::Small), nullptr);
    EXPECT_NE(arena.GetArenaLevelData(LevelData::ArenaSizes::Medium), nullptr);
    EXPECT_NE(arena.GetArenaLevelData(static_cast<LevelData::ArenaSizes>(7)), nullptr) << "other values read as Medium";
}

namespace {
/// A rule set with every weight table, as the Daily rules author it; `change` edits it first.
engine::Json RulesJson(const std::function<void(engine::Json&)>& change = {}) {
    // Keys and weights are two parallel arrays matched by position: Ruins is second in the one and
    // so weighs 2 from the other.
    auto table = [](engine::Json keys, engine::Json values) { return engine::Json{{"keyData", keys}, {"valueData", values}}; };
    engine::Json j = {
        {"arenaWeights", table({"City", "Ruins", "Dojo"}, {1, 2, 0.5})},
        {"arenaSizeOptionWeights", table({"Medium"}, {1})},
        {"helmetOptionWeights", table({"none"}, {1})},
        {"shieldOptionWeights", table({"none", "metal"}, {1, 1})},
        {"leftHandWeaponOptionWeights", table({"none"}, {1})},
        {"rightHandWeaponOptionWeights", table({"none"}, {1})},
        {"fightStyleOptionWeights", table({"brawl", "cuffed"}, {1, 1})},
        {"levelExculsions", {{"exclusions", engine::Json::array({{{"exclusionType", "self"}, {"resolveOnA", true},
                                                                   {"valueA", "Shield.metal"}, {"valueB", "FightStyle.cuffed"}}})}}},
        {"symetricChance", 25}};
    // The default argument is an empty std::function, and calling that would throw, hence the test
    // before the call.
    if (change) change(j);
    return j;
}
}  // namespace

TEST(GenerationRecords, WeightTablesKeepTheirAuthoredOrder) {
    auto rules = engine::ReadRecord<LevelGenerationRules>(RulesJson(), "rules.json");
    std::vector<GeneratedLevelData::Arena> order;
    for (const auto& [arena, weight] : rules.arenaWeights) order.push_back(arena);
    using A = GeneratedLevelData::Arena;
    // City, Ruins, Dojo is neither alphabetical nor sorted by weight (1, 2, 0.5), so a table that
    // reordered its entries would fail here.
    EXPECT_EQ(order, (std::vector<A>{A::City, A::Ruins, A::Dojo}));
    ASSERT_EQ(rules.levelExculsions.exclusions.size(), 1u);
    EXPECT_EQ(rules.levelExculsions.exclusions[0].exclusionType, ExclusionPair::ExclusionType::self);
    EXPECT_EQ(ExclusionPair::ExclusionOptions().front(), "ArenaSizes.Small");
    EXPECT_EQ(ExclusionPair::ExclusionOptions().back(), "Team.One");
}

TEST(GenerationRecords, ARuleSetThatCouldNotDrawIsRefusedAtLoadNamingTheField) {
    struct Case {
        const char* field;  // expected in the message
        std::function<void(engine::Json&)> change;
    };
    // Each case spoils one rule: a table needs a total above zero, must be there, and may hold no
    // negative weight even when the sum is positive (1 - 2 + 3 = 2). Pair values must name a known
    // table and option, and a chance of 101 is above a full 100 percent.
    const Case cases[] = {
        {"shieldOptionWeights", [](engine::Json& j) { j["shieldOptionWeights"]["valueData"] = {0, 0}; }},
        {"helmetOptionWeights", [](engine::Json& j) { j.erase("helmetOptionWeights"); }},
        {"arenaWeights", [](engine::Json& j) { j["arenaWeights"]["valueData"] = {1, -2, 3}; }},
        {"valueB", [](engine::Json& j) { j["levelExculsions"]["exclusions"][0]["valueB"] = "FightStyle.cufed"; }},
        {"valueA", [](engine::Json& j) { j["levelExculsions"]["exclusions"][0]["valueA"] = "Shields.metal"; }},
        {"symetricChance", [](engine::Json& j) { j["symetricChance"] = 101; }},
    };
    for (const Case& c : cases) {
        // Reaching ADD_FAILURE means that nothing was thrown. An exception of another type is not
        // caught here and fails the test as well.
        try {
            engine::ReadRecord<LevelGenerationRules>(RulesJson(c.change), "rules.json");
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const engine::ContentError& e) {
            // The message has to name both the field and the source passed to ReadRecord, so that
            // an author can find the entry to correct.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("rules.json"), std::string::npos) << e.what();
        }
    }
}
