// Every crash report the game sends carries its one fixed attribute.
#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/scene/Object.h"
#include "engine/sdk/CrashReporter.h"
#include "game/services/CrashReportHook.h"
#include "tests/engine/sdk/SdkFixture.h"

using namespace engine;

namespace {
class CrashReports : public sdktest::SdkTest {};
}  // namespace

TEST_F(CrashReports, EveryCrashReportCarriesTheGameAttributeOnce) {
    // The reporter system is added before the hook component, so it is already in the world when
    // the hook starts, and one frame runs before anything is sent.
    auto& client = world.AddSystem<CrashReporter>(CrashReporterDef{(dir / "reports").string()});
    world.CreateObject("Crash Reports")->AddComponent<CrashReportHook>();
    Frames(1);
    // The report arrives with an old value under the hook's own key and one unrelated entry. Two
    // attributes go in, so the size of 2 below shows that the stale value was replaced in place,
    // with nothing added beside it or lost.
    CrashReport report{"test", "a caught fault", {{"eventAtrtibute", "stale"}, {"build", "7"}}};
    std::string file = client.SendReport(report);
    ASSERT_FALSE(file.empty());
    Json written = Json::parse(ReadFile(file));
    EXPECT_EQ(written["attributes"]["eventAtrtibute"], "VldgsKvumpxavtHmtpc");
    EXPECT_EQ(written["attributes"]["build"], "7") << "the report's own attributes stay";
    EXPECT_EQ(written["attributes"].size(), 2u);
}
