// Damaged content, as a careless author or a broken disk leaves it, through the content check
// and through a start of the real executable: each fault is refused naming its file, a start
// says so in one line and exits 1, and nothing crashes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ContentCheck.h"
#include "engine/assets/Assets.h"
#include "engine/base/Json.h"
#include "tests/game/core/TempDataFolder.h"

namespace {
namespace fs = std::filesystem;
// The real content is only read here; damage is written to the fixture's copy.
const fs::path kContent = fs::path(FIGHTER_SOURCE_DIR) / "content";

// Binary mode on both reading and writing lets a test put a file back byte for byte.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A closing newline adds no extra entry, so "a\nb\n" gives two lines and empty text gives none; a
// blank line in the middle does count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Output {
    int code = -1;
    std::string out, err;
};

// A copy of the real content to damage, and the executable run on it.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(kContent, content, fs::copy_options::recursive); }

    // Runs the executable through the shell with the damaged copy as its content folder. Paths are
    // put in single quotes so that spaces in them do not split the command, and both output
    // streams go to files that are read back once it ends.
    Output Run(const std::string& args) {
        fs::path out = fs::path(scratch.path) / "out.txt", err = fs::path(scratch.path) / "err.txt";
        std::string command = std::string(FIGHTER_EXE) + " " + args + " --content '" + content.string() + "' >'" +
                              out.string() + "' 2>'" + err.string() + "'";
        int status = std::system(command.c_str());
        // A death by signal becomes 128 plus its number, as shells report it: a segmentation
        // fault, signal 11, gives 139. A crash can therefore never pass for the exit code 1 the
        // tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadAll(out), ReadAll(err)};
    }

    // Has to be declared before content, whose initializer uses its path; members are initialized
    // in the order of their declaration.
    TempDataFolder scratch;
    fs::path content = fs::path(scratch.path) / "content";
};

using Edit = std::function<std::string(const std::string&)>;

// The half is counted in bytes and rounded down, so a file of 101 bytes keeps its first 50.
Edit CutInHalf() {
    return [](const std::string& text) { return text.substr(0, text.size() / 2); };
}
// Changes the first match only. The lambda captures both strings by copy because it outlives the
// call that made it.
Edit Replace(std::string from, std::string to) {
    return [=](const std::string& text) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;  // the case must damage something real
        return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
    };
}
// For damage to the structure that a text replacement would express badly. The whole file is
// written out again, so its layout may change too, but it remains well-formed JSON.
Edit EditJson(std::function<void(engine::Json&)> change) {
    return [=](const std::string& text) {
        engine::Json j = engine::Json::parse(text);
        change(j);
        return j.dump(1);
    };
}

struct Damage {
    const char* what;
    const char* file;
    Edit edit;
    const char* named;  // the file the fault must name
};

const std::vector<Damage>& Damages() {
    // The cases go from text that cannot be parsed to files that parse but hold a wrong type,
    // range or meaning. The two large numbers fail at different limits: 1e400 is beyond a double,
    // which ends near 1.8e308, while 1e39 is a fine double but beyond a float, which ends near
    // 3.4e38.
    static const std::vector<Damage> damages = {
        {"settings defaults cut in half", "data/DefaultSettings.json", CutInHalf(), "data/DefaultSettings.json"},
        {"an eye drawing cut in half", "sprites/fighter/eyes/pupil.svg", CutInHalf(), "sprites/fighter/eyes/pupil.svg"},
        {"the terms table cut in half", "locale/terms.csv", CutInHalf(), "locale/terms.csv"},
        {"a number beyond a double", "data/levels/dojo.json", Replace("\"maxStars\": 1,", "\"maxStars\": 1e400,"),
         "data/levels/dojo.json"},
        {"a tag that is a number", "templates/fighters/humanid.json", Replace("\"tag\": \"Player1\"", "\"tag\": 1"),
         "templates/fighters/humanid.json"},
        {"an object name that is a number", "scenes/Game.json", Replace("\"name\": \"AiManager\"", "\"name\": 5"),
         "scenes/Game.json"},
        {"a time beyond a float", "templates/fighters/eyes.json", Replace("\"blinkMinTime\": 1.5", "\"blinkMinTime\": 1e39"),
         "templates/fighters/eyes.json"},
        {"a raster scale of a million", "sprites/sheets/Damage0.json", Replace("\"rasterScale\": 4", "\"rasterScale\": 1000000"),
         "sprites/sheets/Damage0.json"},
        {"a floor on a layer given as a number", "templates/arena/ruins/floor-small.json",
         Replace("\"layer\": \"Ground\"", "\"layer\": 3"), "templates/arena/ruins/floor-small.json"},
        {"an empty team", "data/levels/main-menu.json", EditJson([](engine::Json& j) { j["teamTwoPrefabs"] = engine::Json::array(); }),
         "data/levels/main-menu.json"},
        {"a path out of the content folder", "data/levels/main-menu.json",
         Replace("\"data/characters/brawler.json\"", "\"../../../../etc/passwd\""), "data/levels/main-menu.json"},
    };
    return damages;
}
}  // namespace

TEST_F(BrokenContent, TheCheckNamesEachDamagedFileFirstInAFewLinesAndAStartStopsWithOneMessage) {
    for (const Damage& d : Damages()) {
        fs::path file = content / d.file;
        // Kept so the file can be put back at the end of the round; each case then runs with one
        // fault in the copy, and the file named must be its own.
        std::string original = ReadAll(file);
        WriteAll(file, d.edit(original));

        Output check = Run("--check-content");
        EXPECT_EQ(check.code, 1) << d.what << "\n" << check.err;
        auto lines = Lines(check.err);
        // An ASSERT, because the next check reads the first line.
        ASSERT_FALSE(lines.empty()) << d.what;
        EXPECT_NE(lines[0].find(d.named), std::string::npos) << d.what << "\n" << check.err;
        EXPECT_LE(lines.size(), 4u) << d.what << "\n" << check.err;
        // Compares each line with all those before it, so one fault reported twice fails even
        // within the limit of four lines.
        for (size_t i = 1; i < lines.size(); ++i)
            for (size_t j = 0; j < i; ++j) EXPECT_NE(lines[i], lines[j]) << d.what;

        // The data folder lies in the scratch directory, which keeps the run away from a player's
        // real saves. The start is expected to stop on the fault, long before 600 frames matter.
        Output start = Run("--headless --frames 600 --data-dir '" + scratch.path + "/data'");
        EXPECT_EQ(start.code, 1) << d.what << "\n" << start.err;
        int messages = 0;
        for (const std::string& line : Lines(start.err))
            if (line.rfind("fighter: ", 0) == 0) {
                // Only lines that begin with the program's prefix count as messages; other output
                // on the error stream is allowed.
                ++messages;
                EXPECT_NE(line.find(d.named), std::string::npos) << d.what << "\n" << line;
            }
        EXPECT_EQ(messages, 1) << d.what << "\n" << start.err;

        WriteAll(file, original);
    }
    // The same copy, mended, passes and starts.
    EXPECT_EQ(Run("--check-content").code, 0);
    // Both runs must now exit 0, which shows that the failures above came from the damage and not
    // from the copy or the command line.
    EXPECT_EQ(Run("--headless --frames 60 --data-dir '" + scratch.path + "/data'").code, 0);
}

TEST_F(BrokenContent, EveryContentFileCutInHalfIsRefusedNamingItself) {
    int files = 0;
    // Walks the real folder while writing to the copy, so the walk is not disturbed by its own
    // changes. Unlike the test above it calls the check in this process, which makes hundreds of
    // files affordable.
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;  // notes for authors
        std::string relative = fs::relative(entry.path(), kContent).generic_string();
        std::string text = ReadAll(entry.path());
        WriteAll(content / relative, text.substr(0, text.size() / 2));
        engine::Assets::SetRoot(content);
        std::string fault = CheckContentFile(relative);
        // The fault must begin with the file's own path, not just mention it; rfind from position
        // 0 is a starts-with test.
        EXPECT_EQ(fault.rfind(relative + ": ", 0), 0u) << relative << " gave: '" << fault << "'";
        WriteAll(content / relative, text);
        // The restored file has to pass straight away, so a result remembered from the damaged
        // text would be caught.
        EXPECT_EQ(CheckContentFile(relative), "") << relative;
        ++files;
    }
    // The root is shared by the whole process, so it is pointed back at the real content for the
    // tests that follow.
    engine::Assets::SetRoot(kContent);
    // Without a lower bound, a walk that found no files would pass.
    EXPECT_GT(files, 300);
}
