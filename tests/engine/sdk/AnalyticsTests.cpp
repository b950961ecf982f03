/*
 * Logs events into a folder and reads the resulting file back line by line, then checks the
 * dependency test's answer, its delay and its thread. Analytics takes its folder, scripted status
 * and delay from an AnalyticsDef. Events go to one file that a later instance extends, while the
 * dependency answer waits for frames of the world the system was added to.
 */
#include "engine/sdk/Analytics.h"

#include <thread>

#include "SdkFixture.h"

using namespace engine;
using namespace sdktest;

namespace {
AnalyticsDef InFolder(const std::filesystem::path& folder) {
    AnalyticsDef def;
    def.dataDir = folder.string();
    return def;
}

std::vector<Json> ReadLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));  // throws if not JSON
    return lines;
}
}  // namespace

TEST_F(SdkTest, AnalyticsEventsAreAppendedAsJsonLines) {
    std::string file;
    {
        Analytics& analytics = world.AddSystem<Analytics>(InFolder(dir));
        file = analytics.eventsFile();
        // Two quarter-second frames make the 0.5 that the first line carries as its time.
        Frames(2);
        analytics.LogEvent("fight_start", "game_mode", std::string("one_player"));
        analytics.LogEvent("take_over", "take_over_page", int64_t{3});
        analytics.LogEvent("level_achieved_10");
        analytics.LogEvent("bad name");  // dropped
        // The quote marks and the line break have to be escaped, or this event would not stay one
        // readable line.
        analytics.LogEvent("quote", {{"text", std::string("say \"hi\"\n")}, {"ratio", 0.5}});
    }
    Analytics second(InFolder(dir));  // a later run appends
    second.LogEvent("fight_won", "game_mode", std::string("two_player"));

    auto lines = ReadLines(file);
    // Four of the five events above are kept and the second instance adds one.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], Json::parse(R"({"time":0.5,"event":"fight_start","parameters":{"game_mode":"one_player"}})"));
    EXPECT_EQ(lines[1]["parameters"]["take_over_page"], 3);
    EXPECT_EQ(lines[2]["event"], "level_achieved_10");
    EXPECT_TRUE(lines[2]["parameters"].empty());
    EXPECT_EQ(lines[3]["parameters"]["text"], "say \"hi\"\n");
    EXPECT_EQ(lines[3]["parameters"]["ratio"], 0.5);
    EXPECT_EQ(lines[4]["event"], "fight_won");
    EXPECT_NE(Log::TakeCaptured().find("event 'bad name' dropped"), std::string::npos);
}

TEST_F(SdkTest, DependencyCheckAnswersOnTheMainThreadAfterItsDelay) {
    struct Case {
        const char* name;
        std::optional<DependencyStatus> scripted;
        std::string dataDir;
        DependencyStatus expected;
    } cases[] = {
        {"writable folder", std::nullopt, dir.string(), DependencyStatus::Available},
        {"folder below a file", std::nullopt, (dir / "file" / "below").string(), DependencyStatus::UnavailableMissing},
        {"scripted failure", DependencyStatus::UnavailableOther, dir.string(), DependencyStatus::UnavailableOther},
    };
    // Must exist before the loop: no folder can be made below a plain file, which gives the second
    // case its missing status.
    WriteFile(dir / "file", "not a folder");
    for (const auto& c : cases) {
        World fresh;
        // Keeps the 0.25 s frames from being cut short by the limit on a frame's time.
        fresh.time().maximumDeltaTime = 1;
        Analytics& analytics = fresh.AddSystem<Analytics>(AnalyticsDef{c.dataDir, c.scripted, 1.0});
        std::optional<DependencyStatus> answer;
        std::thread::id answeredOn;
        analytics.CheckAndFixDependencies([&](DependencyStatus s) {
            answer = s;
            answeredOn = std::this_thread::get_id();
        });
        // Three frames reach 0.75 s, short of the 1 s delay; the fourth reaches it exactly.
        for (int i = 0; i < 3; ++i) fresh.Frame(0.25f);
        EXPECT_FALSE(answer) << c.name;
        fresh.Frame(0.25f);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(*answer, c.expected) << c.name;
        EXPECT_EQ(answeredOn, std::this_thread::get_id()) << c.name;
    }
}
