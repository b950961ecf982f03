/*
 * Runs SaveStore against real SQLite files, each test in a fresh folder. Several tests save in an
 * inner scope, let the store close, and open the same folder again, so what they load has come
 * from disk and not from the first object. The rest covers refused saves, groups that roll back,
 * and files the store cannot use, which it must move aside and replace. Messages are captured by
 * the fixture, and a test empties them with TakeCaptured() before a step whose own message it
 * wants to check.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

namespace {
// A sample record. Fields pairs each saved name with its member, which lets SaveRecord and
// LoadRecord handle the type even inside nested vectors; the defaulted == compares what came back.
struct LevelProgress {
    int starsAchieved = 0;
    static void Fields(FieldList<LevelProgress>& f) { f("starsAchieved", &LevelProgress::starsAchieved); }
    bool operator==(const LevelProgress&) const = default;
};

// Stores are locals of the test bodies, so they close before dir removes the folder under them.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetCapture(true); }
    void TearDown() override { Log::SetCapture(false); }
    StoreTestDir dir;
};
}  // namespace

TEST_F(SaveStoreTest, EveryKindSurvivesReopening) {
    using Progress = std::vector<std::vector<LevelProgress>>;
    // The empty list in the middle must keep its place, or the last entry would move from index 2
    // to 1.
    const Progress progress = {{{3}, {1}}, {}, {{2}}};
    const std::map<std::string, std::map<std::string, bool>> versus = {{"arena", {{"ruins", true}, {"dojo", false}}}};
    // Keys are out of alphabetical order at both levels, so a store that sorted them would fail
    // the dump comparison below.
    const Json ordered = Json::parse(R"({"zeta": 1, "alpha": [true, "x"], "mid": {"b": 2, "a": 1}})");
    {
        SaveStore store(dir.path);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.SaveFloat("music", 0.75f));
        EXPECT_TRUE(store.SaveFloat("totalTimePlayed", 12345.678f));
        EXPECT_TRUE(store.SaveInt("bonusLevelIndex", -7));
        EXPECT_TRUE(store.SaveBool("tips", false));
        EXPECT_TRUE(store.SaveBool("hasViewedShop", true));
        EXPECT_TRUE(store.SaveString("installDate", "2024-01-31 23:59:59 · 星期三"));
        EXPECT_TRUE(store.SaveRecord("LevelProgressData", progress));
        EXPECT_TRUE(store.SaveRecord("VSSettings", versus));
        EXPECT_TRUE(store.SaveJson("alertNeeded", ordered));
        EXPECT_TRUE(store.SaveInt("gold", 1));
        EXPECT_TRUE(store.SaveInt("gold", 2));  // a second save replaces the first
    }
    SaveStore store(dir.path);
    EXPECT_EQ(store.LoadFloat("music", 1), 0.75f);
    // Compared exactly, not nearly: a float must come back as the same float even when its decimal
    // form is not exact.
    EXPECT_EQ(store.LoadFloat("totalTimePlayed", 0), 12345.678f);
    EXPECT_EQ(store.LoadInt("bonusLevelIndex", 0), -7);
    EXPECT_FALSE(store.LoadBool("tips", true));
    EXPECT_TRUE(store.LoadBool("hasViewedShop", false));
    EXPECT_EQ(store.LoadString("installDate", "none"), "2024-01-31 23:59:59 · 星期三");
    EXPECT_EQ(store.LoadRecord("LevelProgressData", Progress{}), progress);
    EXPECT_EQ(store.LoadRecord("VSSettings", decltype(versus){}), versus);
    ASSERT_TRUE(store.LoadJson("alertNeeded"));
    EXPECT_EQ(store.LoadJson("alertNeeded")->dump(), ordered.dump());  // key order kept
    EXPECT_EQ(store.LoadInt("gold", 0), 2);
    // A value saved as a float can also be read as JSON; 0.75 is exact in binary, so float and
    // double agree.
    EXPECT_EQ(*store.LoadJson("music"), Json(0.75));

    EXPECT_FALSE(store.HasKey("sound"));
    EXPECT_EQ(store.LoadFloat("sound", 1), 1);
    EXPECT_EQ(store.LoadString("missing", "none"), "none");
    EXPECT_FALSE(store.LoadJson("missing"));
    EXPECT_EQ(Log::TakeCaptured(), "");  // missing keys are normal, not faults
}

// The keys hold quotes, statement ends, wildcards, a parameter mark and the table's own name. Each
// must come back under exactly its own key, with a value that also carries SQL.
TEST_F(SaveStoreTest, KeysAndValuesAreDataNeverSql) {
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "a;b;c", "x'); DELETE FROM kv; --", "' OR '1'='1", "ключ", "进度/第一关", "🥊 gloves",
        "tab\tand\nnewline", "%_*?", "?1", "kv"};
    {
        SaveStore store(dir.path);
        for (const auto& key : keys) EXPECT_TRUE(store.SaveString(key, key + "'; DROP TABLE kv; --")) << key;
    }
    SaveStore store(dir.path);
    for (const auto& key : keys) EXPECT_EQ(store.LoadString(key, ""), key + "'; DROP TABLE kv; --") << key;
    // No key "x" was saved; it would exist only if the longer key starting with x had been cut at
    // its quote.
    EXPECT_FALSE(store.HasKey("x"));
    // Pasted into a statement this key would make the condition true for every row; as a bound
    // value it matches only itself.
    EXPECT_TRUE(store.DeleteKey("' OR '1'='1"));
    EXPECT_FALSE(store.HasKey("' OR '1'='1"));
    EXPECT_TRUE(store.HasKey("it's"));  // the quote deleted one key, not all of them
}

TEST_F(SaveStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
    {
        SaveStore store(dir.path);
        store.SaveInt("a", 1);
        store.SaveInt("b", 2);
        EXPECT_TRUE(store.DeleteKey("a"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(store.DeleteKey("never there"));
    }
    {
        SaveStore store(dir.path);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        EXPECT_TRUE(store.DeleteAll());
    }
    SaveStore store(dir.path);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.SaveInt("b", 3));  // still a working store after DeleteAll
}

TEST_F(SaveStoreTest, RefusedSavesLogAndKeepTheOldValue) {
    SaveStore store(dir.path);
    ASSERT_TRUE(store.SaveFloat("gold", 5));
    // Drops anything logged so far, so each case below finds only its own message.
    Log::TakeCaptured();
    struct Case {
        const char* what;
        // Tries one save that must be refused; it works on the store of the enclosing test.
        std::function<bool()> save;
        const char* logged;
    };
    const Case cases[] = {
        {"NaN", [&] { return store.SaveFloat("gold", std::nanf("")); }, "could not save 'gold': NaN"},
        {"invalid UTF-8", [&] { return store.SaveJson("gold", Json("\xff\xfe")); }, "could not save 'gold'"},
        {"empty key", [&] { return store.SaveInt("", 1); }, "a key may not be empty"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.save()) << c.what;
        EXPECT_NE(Log::TakeCaptured().find(c.logged), std::string::npos) << c.what;
        // Checked after every case: a refused save must leave the 5 in place, not clear it or
        // write half a value.
        EXPECT_EQ(store.LoadFloat("gold", 0), 5) << c.what;
    }
}

TEST_F(SaveStoreTest, AKeyOfAnotherKindGivesTheDefault) {
    SaveStore store(dir.path);
    store.SaveInt("bonusLevelIndex", 3);
    store.SaveJson("alertQueue", Json::array({"shop"}));
    Log::TakeCaptured();
    // An int is not converted to a float: the stored 3 gives the default 0.5, and the log names
    // both kinds.
    EXPECT_EQ(store.LoadFloat("bonusLevelIndex", 0.5f), 0.5f);
    EXPECT_NE(Log::TakeCaptured().find("'bonusLevelIndex' holds a int, not a float"), std::string::npos);
    EXPECT_EQ(store.LoadString("alertQueue", "x"), "x");
    EXPECT_EQ(store.LoadRecord("alertQueue", std::vector<int>{9}), std::vector<int>{9});  // strings, not ints
    EXPECT_NE(Log::TakeCaptured().find("alertQueue"), std::string::npos);
    // The same value loads with the right type, so the failed loads before it did not alter or
    // drop it.
    EXPECT_EQ(store.LoadRecord("alertQueue", std::vector<std::string>{}), std::vector<std::string>{"shop"});
}

TEST_F(SaveStoreTest, AGroupOfSavesIsKeptWholeOrNotAtAll) {
    {
        SaveStore store(dir.path);
        store.SaveFloat("gold", 10);
        EXPECT_TRUE(store.SaveGroup([&] {
            store.SaveFloat("gold", 40);
            store.SaveGroup([&] { store.SaveBool("coinUpdateDone", true); });  // joins the outer group
            EXPECT_EQ(store.LoadFloat("gold", 0), 40);  // the group sees its own saves
        }));
        // The NaN in the middle is refused, which fails the whole group: the valid saves before
        // and after it are undone too, so gold stays 40 and coinUpdateDone stays true.
        EXPECT_FALSE(store.SaveGroup([&] {
            store.SaveFloat("gold", 70);
            store.SaveFloat("nextBonusLevel", std::nanf(""));
            store.SaveBool("coinUpdateDone", false);
        }));
        // An exception from the callback undoes the group and then reaches the caller unchanged.
        EXPECT_THROW(store.SaveGroup([&] {
            store.SaveFloat("gold", 90);
            throw std::runtime_error("game fault");
        }),
                     std::runtime_error);
        EXPECT_TRUE(store.SaveFloat("sound", 0.5f));  // single saves work again after a rollback
    }
    SaveStore store(dir.path);
    // 40 comes from the one group that succeeded; the 70 and the 90 must leave no trace on disk.
    EXPECT_EQ(store.LoadFloat("gold", 0), 40);
    EXPECT_TRUE(store.LoadBool("coinUpdateDone", false));
    EXPECT_EQ(store.LoadFloat("sound", 1), 0.5f);
}

namespace {
// One way for save.db to be unusable: make builds the file at the given path, and logged is the
// reason the store must give for it.
struct BrokenFile {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* logged;
};

// Overwrites bytes in place from offset at and keeps the rest of an existing file.
void WriteBytes(const std::string& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    // Opening for both reading and writing fails when the file is missing, so it is created here.
    // Opening for writing alone from the start would empty an existing file.
    if (!out) out.open(path, std::ios::out | std::ios::binary);
    out.seekp(at);
    out << bytes;
}
}  // namespace

TEST_F(SaveStoreTest, AFileThatIsNotAStoreIsMovedAsideAndAFreshOneStarted) {
    const BrokenFile cases[] = {
        {"text", [](const std::string& p) { WriteBytes(p, "gold=500\nsound=1\n" + std::string(4096, 'x')); },
         "file is not a database"},
        {"another program's database",
         [](const std::string& p) {
             // A healthy SQLite file with a foreign table, so it opens without error and must be
             // told apart by its contents.
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "not a save store"},
        {"damaged pages",
         [](const std::string& p) {
             {
                 SaveStore store(std::filesystem::path(p).parent_path());
                 // 300 values of 200 characters make at least 60,000 bytes, so the file reaches
                 // well past the stretch overwritten below. The inner scope closes the store
                 // before the file is damaged.
                 store.SaveGroup([&] {
                     for (int i = 0; i < 300; ++i) store.SaveString("key " + std::to_string(i), std::string(200, 'v'));
                 });
             }
             // Covers bytes 4608 to 7607. The file header at the start stays whole, so the damage
             // is not visible from the header alone.
             WriteBytes(p, std::string(3000, '\x5a'), 4096 + 512);
         },
         "damaged"},
        {"a damaged header beside the write-ahead log of a killed run",
         [](const std::string& p) {
             StoreTestDir killed;
             // Kept open during the copies, since closing would fold the log into the file. It is
             // declared after its folder, so it closes first.
             SaveStore store(killed.path);
             store.SaveInt("gold", 20);
             // What a killed run leaves: the file and its log before any close folds them together.
             std::filesystem::copy_file(killed.path / "save.db", p);
             std::filesystem::copy_file(killed.path / "save.db-wal", p + "-wal");
             // The SQLite header is the first 100 bytes, so all of it is replaced while the log
             // beside it stays whole.
             WriteBytes(p, std::string(100, 'x'));
         },
         "file is not a database"},
    };
    for (const auto& c : cases) {
        StoreTestDir caseDir;
        std::string file = (caseDir.path / "save.db").string();
        c.make(file);
        // File and log are read before a store touches them, to compare with the copies moved
        // aside.
        std::string before = StoreTestDir::ReadAll(file);
        bool hasLog = std::filesystem::exists(file + "-wal");
        std::string logBefore = hasLog ? StoreTestDir::ReadAll(file + "-wal") : "";
        // Some cases use a store to build their file; anything that logged is dropped here.
        Log::TakeCaptured();
        {
            SaveStore store(caseDir.path);
            EXPECT_TRUE(store.IsOpen()) << c.what;
            // The damaged store held this key, so finding it would mean old data had leaked into
            // the fresh one.
            EXPECT_FALSE(store.HasKey("key 1")) << c.what;
            EXPECT_TRUE(store.SaveInt("gold", 1)) << c.what;
        }
        std::string log = Log::TakeCaptured();
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
        EXPECT_NE(log.find(file + " is "), std::string::npos) << c.what;
        auto aside = caseDir.FilesStartingWith("save.db.broken-");
        ASSERT_EQ(aside.size(), 1u) << c.what;
        // The log must name the file moved aside, so that it can be found again.
        EXPECT_NE(log.find(aside[0]), std::string::npos) << c.what;
        EXPECT_EQ(StoreTestDir::ReadAll((caseDir.path / aside[0]).string()), before) << c.what;  // kept intact
        // The write-ahead log has to move with its file; under its old name it would lie beside
        // the fresh save.db.
        if (hasLog) {
            auto logAside = caseDir.FilesStartingWith("save.db-wal.broken-");
            ASSERT_EQ(logAside.size(), 1u) << c.what;
            EXPECT_FALSE(logBefore.empty()) << c.what;
            EXPECT_EQ(StoreTestDir::ReadAll((caseDir.path / logAside[0]).string()), logBefore) << c.what;
        }
        EXPECT_EQ(SaveStore(caseDir.path).LoadInt("gold", 0), 1) << c.what;  // the fresh store is a real one
    }
}

TEST_F(SaveStoreTest, AnEmptyFileIsANewStoreAndAValidOneIsNeverMoved) {
    WriteBytes((dir.path / "save.db").string(), "");
    // Each temporary store closes at the end of its statement, so the next line reads the 3 from
    // disk.
    SaveStore(dir.path).SaveInt("gold", 3);
    EXPECT_EQ(SaveStore(dir.path).LoadInt("gold", 0), 3);
    EXPECT_TRUE(dir.FilesStartingWith("save.db.broken-").empty());
    EXPECT_EQ(Log::TakeCaptured(), "");
}

TEST_F(SaveStoreTest, AStoreThatCannotBeCreatedFailsEverySaveWithoutThrowing) {
    // A plain file stands where the store needs a folder, so the database cannot be created.
    StoreTestDir::WriteFile((dir.path / "blocker").string(), "a file where the data folder should be");
    SaveStore store(dir.path / "blocker");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SaveInt("gold", 1));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_EQ(store.LoadInt("gold", 4), 4);
    bool ran = false;
    EXPECT_FALSE(store.SaveGroup([&] { ran = true; }));
    EXPECT_TRUE(ran);  // the game's own work in the group still happens
    EXPECT_NE(Log::TakeCaptured().find("cannot open"), std::string::npos);
}

TEST_F(SaveStoreTest, AStoredNumberBeyondAFloatGivesTheDefault) {
    SaveStore store(dir.path);
    ASSERT_TRUE(store.SaveFloat("gold", 20) && store.SaveFloat("sound", 0.5f));
    // The row is changed through a second connection while the store stays open, so the load below
    // must read the database and not a remembered 20.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "save.db").c_str(), &db), SQLITE_OK);
    // 1e308 fits a double but is far above the largest float, about 3.4e38, so narrowing it cannot
    // give a usable value.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 1e308 WHERE key = 'gold'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Log::TakeCaptured();
    EXPECT_EQ(store.LoadFloat("gold", 0), 0);
    EXPECT_NE(Log::TakeCaptured().find("'gold' holds 1e+308, beyond what a float holds"), std::string::npos);
    // One unusable row does not affect the others.
    EXPECT_EQ(store.LoadFloat("sound", 1), 0.5f);
}
