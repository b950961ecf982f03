#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestDir.h"

using namespace engine;

namespace {
constexpr int kSaves = 1000;
constexpr size_t kKillAfterReports = 300;

std::string Key(const char* what, int i) { return std::string(what) + " " + std::to_string(i); }

// The child's work: even saves are groups of two keys, odd ones single keys. It reports each
// save over the pipe only after the call returned true.
[[noreturn]] void SaveAndReport(const std::filesystem::path& dir, int reportFd) {
    SaveStore store(dir);
    for (int i = 0; i < kSaves; ++i) {
        bool saved = i % 2 == 0 ? store.SaveGroup([&] {
            store.SaveInt(Key("pair a", i), i);
            store.SaveString(Key("pair b", i), std::to_string(i));
        })
                                : store.SaveFloat(Key("single", i), static_cast<float>(i) + 0.5f);
        if (saved && write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
    }
    _exit(0);
}
}  // namespace

TEST(SaveStoreKill, AKilledWriterLosesNoSaveThatReturned) {
    StoreTestDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        SaveAndReport(dir.path, fds[1]);
    }
    close(fds[1]);
    std::vector<int> reported;
    int i = 0;
    while (read(fds[0], &i, sizeof i) == sizeof i) {  // ends when the dead child's pipe closes
        reported.push_back(i);
        if (reported.size() == kKillAfterReports) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    ASSERT_GE(reported.size(), kKillAfterReports);

    SaveStore store(dir.path);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(dir.FilesStartingWith("save.db.broken-").empty());
    for (int n : reported) {
        if (n % 2 == 0) {
            EXPECT_EQ(store.LoadInt(Key("pair a", n), -1), n);
            EXPECT_EQ(store.LoadString(Key("pair b", n), ""), std::to_string(n));
        } else {
            EXPECT_EQ(store.LoadFloat(Key("single", n), -1), static_cast<float>(n) + 0.5f);
        }
    }
    for (int n = 0; n < kSaves; n += 2)  // the group cut short by the kill is all there or not at all
        EXPECT_EQ(store.HasKey(Key("pair a", n)), store.HasKey(Key("pair b", n))) << n;
}
