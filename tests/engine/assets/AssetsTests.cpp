/*
 * Tests the asset store: which paths it accepts, how long loaded records live, when asynchronous
 * loads deliver, and how a reference read from JSON is checked. Assets is used through static
 * calls, so the tests share its loaded records and its async hold.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"

using namespace engine;

namespace {
struct LimbRecord {
    std::string name;
    // The default differs from the 2 that limb.json gives, so a mass that was not read would show.
    float mass = 1;
    static void Fields(FieldList<LimbRecord>& f) { f("name", &LimbRecord::name)("mass", &LimbRecord::mass); }
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::SetRoot(FIGHTER_TEST_DATA); }
};
}  // namespace

TEST_F(AssetsTest, PathsStayInsideTheContentRoot) {
    EXPECT_TRUE(Assets::Resolve("records/limb.json"));
    // The last path goes down one level and up two, which ends above the root.
    for (const char* bad : {"", "/etc/passwd", "../CMakeLists.txt", "records/../../x.json"})
        EXPECT_FALSE(Assets::Resolve(bad)) << bad;
    EXPECT_TRUE(Assets::Resolve("records/./limb.json"));
}

TEST_F(AssetsTest, ReleaseNeverFreesWhatIsStillUsed) {
    auto first = Assets::Load<LimbRecord>("records/limb.json");
    auto second = Assets::Load<LimbRecord>("records/limb.json");
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->name, "Head");
    // Two loads need two releases: the first leaves the record loaded for the other user.
    Assets::Release<LimbRecord>("records/limb.json");
    EXPECT_TRUE(Assets::IsLoaded<LimbRecord>("records/limb.json"));
    Assets::Release<LimbRecord>("records/limb.json");
    EXPECT_FALSE(Assets::IsLoaded<LimbRecord>("records/limb.json"));
    EXPECT_FLOAT_EQ(first->mass, 2);  // the holder keeps its copy alive
}

TEST_F(AssetsTest, AsyncLoadsCompleteWhenPumpedUnlessHeld) {
    std::shared_ptr<const LimbRecord> got;
    bool missingDone = false;
    Assets::LoadAsync<LimbRecord>("records/limb.json", [&](auto a) { got = a; });
    Assets::LoadAsync<LimbRecord>("records/none.json", [&](auto a) { missingDone = a == nullptr; });
    EXPECT_FALSE(got);
    // While held, PumpAsync delivers nothing and the loads stay queued for a later pump.
    Assets::HoldAsync(true);
    Assets::PumpAsync();
    EXPECT_FALSE(got);
    Assets::HoldAsync(false);
    Assets::PumpAsync();
    ASSERT_TRUE(got);
    EXPECT_TRUE(missingDone);  // a failed load still reports back

    bool immediate = false;
    Assets::LoadAsync<LimbRecord>("records/limb.json", [&](auto a) { immediate = a != nullptr; });
    EXPECT_TRUE(immediate);  // already loaded: at once
}

TEST_F(AssetsTest, AssetRefChecksTheFileWhenRead) {
    AssetRef<LimbRecord> ref;
    ReadContext ctx("level.json");
    ref.Read(Json("records/limb.json"), ctx);
    ASSERT_TRUE(ref.Get());
    EXPECT_EQ(ref->name, "Head");
    // The missing file is reported by Read itself, not put off until Get.
    EXPECT_THROW(ref.Read(Json("records/gone.json"), ctx), ContentError);
}
