#include <gtest/gtest.h>

#include "game/core/GameManager.h"

// The upload label's ellipsis follows the tenths of each second of level time, whatever the
// upload's own progress: none, one, two, then three dots, every second.
TEST(UploadDots, CycleThroughNoneToThreeDotsEverySecondOfLevelTime) {
    struct Case {
        double seconds;
        const char* dots;
    };
    for (const Case& c : {Case{0.0, ""}, Case{0.29, ""}, Case{0.3, "."}, Case{0.49, "."}, Case{0.5, ".."}, Case{0.79, ".."},
                          Case{0.8, "..."}, Case{0.99, "..."}, Case{1.0, ""}, Case{7.35, "."}, Case{123.85, "..."}})
        EXPECT_EQ(GameManager::UploadDots(c.seconds), c.dots) << c.seconds;
}
