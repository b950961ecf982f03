/*
 * Drives the crash reporter through ordinary reports, a hook that throws, a folder that cannot
 * exist, a real fatal signal and the hand-over of the signal handlers. A successful send returns
 * the path of a JSON file, which the tests read back. An empty path means failure, and the reason
 * is then looked for in the captured log. The fatal signal is raised in a child process, so its
 * report has to be found by file name afterwards.
 */
#include "engine/sdk/CrashReporter.h"

#include <csignal>

#include "SdkFixture.h"

using namespace engine;
using namespace sdktest;

namespace {
CrashReport AddEventAttribute(CrashReport report) {
    report.attributes["eventAtrtibute"] = "VldgsKvumpxavtHmtpc";
    return report;
}

// Calling rfind with position 0 can match only at the start of the name, so this is a "starts
// with" test. Subfolders are not searched, and a missing folder throws.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    return out;
}
}  // namespace

TEST_F(SdkTest, EveryReportCarriesTheHooksAttributeOnce) {
    CrashReporter& crashes = world.AddSystem<CrashReporter>(CrashReporterDef{(dir / "crash-reports").string()});
    crashes.SetBeforeSend(AddEventAttribute);
    std::string first = crashes.SendException(std::out_of_range("index 7 is out of range"));
    // This report brings an attribute of its own, so the hook's attribute has to be added beside
    // "level" and not replace it.
    std::string second = crashes.SendReport({"test", "a test report", {{"level", "10"}}});
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, second);

    Json a = Json::parse(ReadFile(first));
    EXPECT_EQ(a["kind"], "exception");
    EXPECT_EQ(a["message"], "index 7 is out of range");
    EXPECT_EQ(a["attributes"], Json::parse(R"({"eventAtrtibute":"VldgsKvumpxavtHmtpc"})"));
    Json b = Json::parse(ReadFile(second));
    EXPECT_EQ(b["attributes"], Json::parse(R"({"eventAtrtibute":"VldgsKvumpxavtHmtpc","level":"10"})"));
}

TEST_F(SdkTest, AHookThatThrowsStillLetsTheReportOut) {
    CrashReporter crashes(CrashReporterDef{dir.string()});
    crashes.SetBeforeSend([](CrashReport) -> CrashReport { throw std::runtime_error("hook broke"); });
    std::string path = crashes.SendReport({"test", "still sent", {}});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(Json::parse(ReadFile(path))["message"], "still sent");
    EXPECT_NE(Log::TakeCaptured().find("hook broke"), std::string::npos);
}

TEST_F(SdkTest, AReportIntoAnUnwritableFolderFailsWithAClearLine) {
    // A regular file stands where a parent folder is needed, so "reports" cannot be created below
    // it, whatever rights the test runs with.
    WriteFile(dir / "file", "not a folder");
    CrashReporter crashes(CrashReporterDef{(dir / "file" / "reports").string()});
    EXPECT_EQ(crashes.SendReport({"test", "lost", {}}), "");
    EXPECT_NE(Log::TakeCaptured().find("cannot write the report"), std::string::npos);
}

TEST_F(SdkTest, AFatalSignalWritesThePreparedReport) {
    // In this style the child runs the test binary afresh up to the death test instead of carrying
    // on from a plain fork, which matters when other threads exist. The hook is set after the
    // handlers are installed and must still show in the report. KilledBySignal also requires that
    // the process really dies of SIGSEGV and does not exit normally.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string folder = (dir / "crash-reports").string();
    EXPECT_EXIT(
        {
            CrashReporter crashes(CrashReporterDef{folder});
            crashes.InstallFatalSignalHandlers();
            crashes.SetBeforeSend(AddEventAttribute);
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    auto reports = FilesIn(folder, "fatal-");
    ASSERT_EQ(reports.size(), 1u);
    Json report = Json::parse(ReadFile(reports[0]));
    EXPECT_EQ(report["signal"], SIGSEGV);
    EXPECT_EQ(report["kind"], "fatal signal");
    EXPECT_EQ(report["attributes"]["eventAtrtibute"], "VldgsKvumpxavtHmtpc");
}

TEST_F(SdkTest, OnlyOneReporterHoldsTheSignalHandlersAndReleasesThem) {
    // Held by pointer so that it can be destroyed while the second reporter is still alive. Only
    // that destruction frees the handlers for the second install.
    auto first = std::make_unique<CrashReporter>(CrashReporterDef{dir.string()});
    CrashReporter second(CrashReporterDef{dir.string()});
    EXPECT_TRUE(first->InstallFatalSignalHandlers());
    EXPECT_FALSE(second.InstallFatalSignalHandlers());
    first.reset();
    EXPECT_TRUE(second.InstallFatalSignalHandlers());
}
