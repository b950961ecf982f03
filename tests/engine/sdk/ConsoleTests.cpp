/*
 * Checks the text console from single command lines up to the real program run as a child process.
 * A line given to Execute is split into words, converted to the types of the command's function
 * and answered with a result that ToJsonLine writes as one JSON object. The same commands are
 * reached from the overlay, whose keys come from InputSystem, and from ScriptSession, which reads
 * lines from a stream and runs frames only when asked. FightButtons plays the game module and logs
 * the commands it accepts, so a test can see what ran.
 */
#include "engine/sdk/console/Console.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>
#include <tuple>

#include "SdkFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/sdk/console/ScriptSession.h"

// POSIX leaves this declaration to the program; posix_spawn below hands it on so that the child
// gets the same environment.
extern char** environ;

using namespace engine;
using namespace sdktest;

namespace {
// What a game module registers: a command per fight button, with typed arguments and its own
// checks of the words it accepts.
struct FightButtons {
    std::vector<std::string> presses;
    // The functions keep a pointer to this object, so it must stay in place for as long as the
    // console may run them.
    std::vector<CommandDef> Commands() {
        return {
            MakeCommand("press", {"team", "button", "direction"}, "holds or releases a fight button",
                        [this](int team, const std::string& button, const std::string& direction) -> CommandResult {
                            // The console has already turned the word into an int, so only the
                            // range is left to check; a word such as "one" does not get here.
                            if (team != 1 && team != 2) return CommandResult::Fail("press: team must be 1 or 2");
                            if (button != "offense" && button != "defense")
                                return CommandResult::Fail("press: button must be offense or defense, not '" + button + "'");
                            if (direction != "down" && direction != "up")
                                return CommandResult::Fail("press: direction must be down or up");
                            presses.push_back(std::to_string(team) + " " + button + " " + direction);
                            return CommandResult::Ok({{"team", team}});
                        }),
            MakeCommand("scale", {"factor", "loud"}, "", [this](float factor, bool loud) {
                // A function without a return value is answered with ok alone, and std::to_string
                // logs 0.5 as 0.500000.
                presses.push_back(std::to_string(factor) + (loud ? " loud" : " quiet"));
            }),
            MakeCommand("crash", {}, "", []() -> CommandResult { throw std::out_of_range("index 3 out of range"); }),
        };
    }
};

class ConsoleTest : public SdkTest {
protected:
    // buttons is declared after console yet already built here, since all members are initialised
    // before the body runs.
    ConsoleTest() : console(world.AddSystem<Console>()) { EXPECT_TRUE(console.Register(buttons.Commands())); }

    Console& console;
    FightButtons buttons;
};
}  // namespace

TEST_F(ConsoleTest, LinesAreParsedIntoTypedArgumentsOrAnsweredWithAClearError) {
    struct Case {
        const char* line;
        const char* answer;
    } cases[] = {
        {"press 1 offense down", R"j({"ok":true,"team":1})j"},
        {"  press   2 \"defense\" up  ", R"j({"ok":true,"team":2})j"},
        {"press 3 offense down", R"j({"ok":false,"error":"press: team must be 1 or 2"})j"},
        {"press one offense down", R"j({"ok":false,"error":"press: argument 'team' must be int, not 'one'"})j"},
        {"press 1 offense", R"j({"ok":false,"error":"press takes 3 argument(s), got 2: usage 'press team:int button:string direction:string'"})j"},
        {"press 1 \"offense down", R"j({"ok":false,"error":"a quoted argument is not closed (add a closing \")"})j"},
        {"scale 0.5 true", R"j({"ok":true})j"},
        {"scale 1e3 0", R"j({"ok":true})j"},
        {"scale nan 1", R"j({"ok":false,"error":"scale: argument 'factor' must be float, not 'nan'"})j"},
        {"scale 2 maybe", R"j({"ok":false,"error":"scale: argument 'loud' must be bool, not 'maybe'"})j"},
        {"crash", R"j({"ok":false,"error":"crash failed: index 3 out of range"})j"},
        {"fly; rm -rf /", R"j({"ok":false,"error":"unknown command 'fly;' (try 'help')"})j"},
        {"", R"j({"ok":false,"error":"empty command line (try 'help')"})j"},
    };
    for (const auto& c : cases) EXPECT_EQ(Console::ToJsonLine(console.Execute(c.line)), c.answer) << c.line;
    // Only four lines got as far as logging: 1e3 arrives as 1000 and 0 as false, and the refused
    // ones left nothing behind.
    EXPECT_EQ(buttons.presses, (std::vector<std::string>{"1 offense down", "2 defense up", "0.500000 loud", "1000.000000 quiet"}));
}

TEST_F(ConsoleTest, RegistrationRejectsTakenNamesAndBadDeclarations) {
    EXPECT_FALSE(console.Register(MakeCommand("press", {}, "", [] {})));
    EXPECT_TRUE(console.Register(MakeCommand("TestCommands.SwitchScene", {"index"}, "", [](int) {})));
    // Lines are split at spaces, so a name with one in it could not be typed as a plain word.
    EXPECT_FALSE(console.Register(MakeCommand("two words", {}, "", [] {})));
    EXPECT_FALSE(console.Register(MakeCommand("SetGold", {"gold", "extra"}, "", [](float) {})));
    std::string log = Log::TakeCaptured();
    EXPECT_NE(log.find("command 'press' not registered: the name is taken"), std::string::npos) << log;
    EXPECT_NE(log.find("'SetGold' names 2 arguments but its function takes 1"), std::string::npos) << log;
    EXPECT_FALSE(console.HasCommand("SetGold"));
    auto help = console.Execute("help");
    // Help sorts by name with capitals first, and leaves out the refused "SetGold" and "two
    // words".
    EXPECT_EQ(help.data["commands"], Json::parse(R"(["TestCommands.SwitchScene index:int", "crash", "help",
        "press team:int button:string direction:string", "scale factor:float loud:bool"])"));
}

TEST_F(ConsoleTest, TheConsoleKeyOpensTheOverlayWhereTypedLinesRun) {
    InputSystem& input = world.AddSystem<InputSystem>(world);
    auto tap = [&](const char* key) {
        input.Press(key);
        Frames(1);
        input.Release(key);
        Frames(1);
    };
    input.Type("ignored while hidden");
    Frames(1);
    EXPECT_FALSE(console.IsOverlayVisible());
    // The key also yields a typed character, which must not end up in the edit line; the first
    // overlay line below starts straight with the command.
    input.Type("`");
    tap("`");
    EXPECT_TRUE(console.IsOverlayVisible());
    // The é takes two bytes in UTF-8, so one Backspace has to remove the whole character for
    // "down" to match again.
    input.Type("press 1 offense downé");
    tap("Backspace");
    tap("Return");
    input.Type("jump");
    tap("Return");
    EXPECT_EQ(console.editLine(), "");
    // A good answer is shown without its ok member, and a failure as a plain error line.
    EXPECT_EQ(console.overlayLines(), (std::deque<std::string>{"> press 1 offense down", R"({"team":1})", "> jump",
                                                               "error: unknown command 'jump' (try 'help')"}));
    tap("`");
    EXPECT_FALSE(console.IsOverlayVisible());
}

TEST_F(ConsoleTest, ScriptSessionAdvancesFramesOnlyWhenToldAndStopsAtQuit) {
    // The comment and the blank line get no answer and the last line comes after quit, which
    // leaves five replies from eight lines.
    std::istringstream in("# a comment\n\npress 1 offense down\nframes 3\nframes -1\nframes x\nquit\nframes 5\n");
    std::ostringstream out;
    {
        ScriptSession session(world, console);
        EXPECT_TRUE(session.Run(in, out));
    }
    EXPECT_EQ(world.time().frameCount, 3u);
    std::istringstream lines(out.str());
    std::vector<Json> replies;
    for (std::string line; std::getline(lines, line);) replies.push_back(Json::parse(line));
    ASSERT_EQ(replies.size(), 5u) << out.str();
    EXPECT_EQ(replies[0], Json::parse(R"({"ok":true,"team":1})"));
    EXPECT_EQ(replies[1]["frame"], 3);
    // A scripted frame lasts 1/60 s, so three make 0.05 s.
    EXPECT_NEAR(replies[1]["time"].get<double>(), 3 / 60.0, 1e-6);
    EXPECT_EQ(replies[2]["error"], "frames: count must be 0 to 1000000, not -1");
    EXPECT_EQ(replies[3]["error"], "frames: argument 'count' must be int, not 'x'");
    EXPECT_EQ(replies[4], Json::parse(R"({"ok":true})"));
    EXPECT_FALSE(console.HasCommand("frames"));  // the session's commands leave with it
}

TEST_F(SdkTest, FighterHeadlessAnswersAScriptOnStandardInput) {
    auto script = dir / "script.txt";
    auto answers = dir / "answers.txt";
    auto shot = dir / "shot.png";
    WriteFile(script, "frames 2\nhelp\nnonsense 1\nscreenshot\nscreenshot " + shot.string() + "\nquit\nframes 1000\n");
    std::string data = (dir / "data").string();
    // A one-object boot scene of our own, so the engine's automation is tested apart from the game.
    std::string content = FIGHTER_TEST_DATA "/content";
    std::vector<std::string> args = {FIGHTER_EXE, "--headless", "--script", "-", "--data-dir", data, "--content", content};
    // posix_spawn wants writable char pointers and a null at the end. They point into args, which
    // must not change until the call is done.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child's standard input becomes the script and its standard output the answers file;
    // standard error stays shared with the test.
    posix_spawn_file_actions_addopen(&files, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, FIGHTER_EXE, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::istringstream lines(ReadFile(answers));
    std::vector<Json> replies;
    for (std::string line; std::getline(lines, line);) replies.push_back(Json::parse(line));
    // One reply for each line up to quit; "frames 1000" is not reached.
    ASSERT_EQ(replies.size(), 6u) << ReadFile(answers);
    EXPECT_EQ(replies[0]["frame"], 2);
    EXPECT_TRUE(replies[1]["ok"]);
    EXPECT_EQ(replies[2]["error"], "unknown command 'nonsense' (try 'help')");
    // A screenshot without a path is refused, but the session goes on.
    EXPECT_FALSE(replies[3]["ok"]);
    EXPECT_EQ(replies[4], (Json{{"ok", true}, {"file", shot.string()}, {"width", 1280}, {"height", 720}}));
    // A PNG file starts with one non-letter byte and then these three letters.
    EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
    EXPECT_EQ(replies[5], Json::parse(R"({"ok":true})"));
}

namespace {
// A component whose frame code fails, as a bad rig or a bad index would.
struct FailingRig : Component {
    void Update() override { throw std::out_of_range("the rig has no bone 'Hips'"); }
};
}  // namespace

TEST_F(ConsoleTest, AFrameWhoseCodeFailsFailsFramesAndEndsTheSession) {
    // One good frame first, so the failing one is counted as frame 2.
    world.Frame(0.1f);
    world.CreateObject("Rig")->AddComponent<FailingRig>();
    std::istringstream in("frames 5\npress 1 offense down\nquit\n");
    std::ostringstream out;
    ScriptSession session(world, console);
    EXPECT_FALSE(session.Run(in, out));
    EXPECT_TRUE(session.failed());
    // Parse takes the whole output as one value and throws on anything after it.
    Json reply = Json::parse(out.str());  // one answer: nothing after the failed frame runs
    EXPECT_FALSE(reply["ok"]);
    EXPECT_NE(reply["error"].get<std::string>().find("frame 2 failed: Rig "), std::string::npos) << reply;
    EXPECT_NE(reply["error"].get<std::string>().find("the rig has no bone 'Hips'"), std::string::npos) << reply;
    EXPECT_TRUE(buttons.presses.empty());
}

TEST_F(SdkTest, FighterRefusesPathsItCannotUseWithAMessageAndAFailure) {
    std::string content = FIGHTER_TEST_DATA "/content";
    std::string data = (dir / "data").string();
    WriteFile(dir / "not-a-folder", "a file");
    std::filesystem::create_directories(dir / "a-folder");
    // Runs the program through the shell with its three streams on files and returns exit code,
    // output and error text; -1 means that it did not exit by itself.
    auto run = [&](const std::string& args, const std::string& input = "") {
        std::string err = (dir / "err.txt").string(), out = (dir / "out.txt").string();
        WriteFile(dir / "in.txt", input);
        std::string command = std::string(FIGHTER_EXE) + " --headless --content " + content + " " + args + " <" +
                              (dir / "in.txt").string() + " >" + out + " 2>" + err;
        int status = std::system(command.c_str());
        return std::tuple{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    };
    auto [fileCode, fileOut, fileErr] = run("--frames 1 --data-dir " + (dir / "not-a-folder").string());
    EXPECT_EQ(fileCode, 1);
    EXPECT_NE(fileErr.find("it is not a folder"), std::string::npos) << fileErr;
    EXPECT_FALSE(std::filesystem::exists("save.db"));  // nothing written elsewhere instead

    auto [dirCode, dirOut, dirErr] = run("--data-dir " + data + " --script " + (dir / "a-folder").string());
    EXPECT_EQ(dirCode, 1);
    EXPECT_NE(dirErr.find("is a folder"), std::string::npos) << dirErr;

    // On Linux /dev/full opens normally and then refuses every write, while a folder cannot be
    // opened for writing at all.
    auto [shotCode, shotOut, shotErr] =
        run("--data-dir " + data + " --script -", "frames 1\nscreenshot /dev/full\nscreenshot " + (dir / "a-folder").string() + "\nquit\n");
    // Failed screenshots are reported in the replies and do not change the exit code.
    EXPECT_EQ(shotCode, 0);
    std::istringstream lines(shotOut);
    std::vector<Json> replies;
    for (std::string line; std::getline(lines, line);) replies.push_back(Json::parse(line));
    ASSERT_EQ(replies.size(), 4u) << shotOut;
    EXPECT_FALSE(replies[1]["ok"]) << replies[1];  // the full device took nothing
    EXPECT_FALSE(replies[2]["ok"]) << replies[2];
}
