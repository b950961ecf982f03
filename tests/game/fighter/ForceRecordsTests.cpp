/*
 * Checks how tables of keyed force records are read, merged and carried by the fighter template.
 * Bad records are built as JSON in memory and must be refused with an error that names the file
 * and the field. The merge test works on shared tables and watches pointer identity as well as
 * values, because one table may be in use by several holders.
 */
#include <gtest/gtest.h>

#include "FighterWorld.h"
#include "game/fighter/MovementForcesData.h"

using namespace engine;
using fighter_world::FighterWorld;

namespace {
// One keyed table with a single entry in `dictionary`.
Json Table(const char* dictionary, const std::string& key, Json record) {
    Json table = Json::object();
    // A dictionary is stored as two parallel arrays, key i belonging to value i. With one entry
    // the record sits at index 0, which is why the expected paths contain "valueData.0".
    table[dictionary] = {{"keyData", Json::array({key})}, {"valueData", Json::array({std::move(record)})}};
    return table;
}
}  // namespace

TEST(ForceRecords, ValuesTheForcesDivideByOrCountOnFailAtLoadNamingTheField) {
    struct Case {
        const char* dictionary;
        Json record;
        const char* path;
    };
    const Case cases[] = {
        {"hoverForces", {{"distanceToGround", 0}, {"time", 1}}, "hoverForces.valueData.0.distanceToGround"},
        {"hoverForces", {{"distanceToGround", 1}, {"time", 0}}, "hoverForces.valueData.0.time"},
        {"activeForces", {{"forceTime", -0.1}}, "activeForces.valueData.0.forceTime"},
        {"impulseForces", {{"usesRelativeLimbs", true}, {"relativeLimbsAffected", Json::array({"Front_Shin", "None"})}},
         "impulseForces.valueData.0.relativeLimbsAffected"},
        {"collisionDisabling", {{"switchToLayer", "No Such Layer"}}, "collisionDisabling.valueData.0.switchToLayer"},
        {"impulseForces", {{"rbsAffected", Json::array({"Tail"})}}, "impulseForces.valueData.0.rbsAffected.0"},
    };
    // Must exist before the records are read: its constructor loads the layers that switchToLayer
    // names are looked up in.
    FighterWorld arena;  // layer names
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            ReadRecord<MovementForcesData>(Table(c.dictionary, "Key", c.record), "forces.json");
            // Reached only if the read did not throw, so a bad record that loads quietly is
            // reported as a failure.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "forces.json");
            // Looks for the path as a substring, so the reader may put more around it, such as an
            // index into the list.
            EXPECT_NE(e.path.find(c.path), std::string::npos) << e.path;
        }
    }
    // The counterpart to the bad layer name above: a known name loads and is stored as the layer's
    // number.
    auto disabling = ReadRecord<MovementForcesData>(
        Table("collisionDisabling", "Dash", {{"switchToLayer", "Pass Through"}, {"time", 0.3}}), "forces.json");
    EXPECT_EQ(disabling.collisionDisabling.Find("Dash")->switchToLayer, Layers::NameToLayer("Pass Through"));
}

TEST(ForceRecords, AWeaponTableMergesIntoACopyAndTheFightersEntriesWin) {
    auto fighterTable = std::make_shared<MovementForcesData>();
    fighterTable->impulseForces["Dash"].impulseForce = 1;
    auto weapon = std::make_shared<MovementForcesData>();
    weapon->impulseForces["Dash"].impulseForce = 2;
    weapon->impulseForces["Swing"].impulseForce = 3;
    weapon->hoverForces["Float"].time = 1;

    std::shared_ptr<const MovementForcesData> none;
    // Merging into an empty target just points it at the weapon's table, with no copy made.
    weapon->AddMovementDataSet(none);
    EXPECT_EQ(none, weapon);  // shared, not copied

    std::shared_ptr<const MovementForcesData> target = fighterTable;
    weapon->AddMovementDataSet(target);
    // The target now points at a new table. Merging in place would put the weapon's "Swing" into
    // the fighter's own table and into whatever else shares it, which the last check rules out.
    EXPECT_NE(target, fighterTable);
    // Both tables have "Dash", with 1 for the fighter and 2 for the weapon; the merged value stays
    // 1. "Swing" has no rival and comes over with its 3.
    EXPECT_EQ(target->impulseForces.Find("Dash")->impulseForce, 1);
    EXPECT_EQ(target->impulseForces.Find("Swing")->impulseForce, 3);
    EXPECT_TRUE(target->hoverForces.ContainsKey("Float"));
    EXPECT_FALSE(fighterTable->impulseForces.ContainsKey("Swing"));
}

TEST(ForceRecords, TheFighterTemplateCarriesItsKeyedTable) {
    FighterWorld arena;
    HumanidController* fighter = arena.Spawn(1, 0);
    const MovementForcesData* table = fighter->movementForcesData.Get();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->hoverForces.empty());
    EXPECT_FALSE(fighter->ImpulseForceDatas().empty());
}
