#pragma once
// Shared by the service tests: a fresh World whose clock the test drives, a fresh temporary
// folder per test, and the log captured so a test can check what was (or was not) written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace sdktest {

class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(::testing::TempDir()) / "sdk-tests" / info->test_suite_name() / info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Log::SetCapture(true);
        world.time().maximumDeltaTime = 1;  // quarter-second frames: service delays in a few steps
    }
    ~SdkTest() override { engine::Log::SetCapture(false); }

    /// Runs `count` frames of `seconds` unscaled time each (at most 1 s a frame).
    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) world.Frame(seconds);
    }
    /// Frames (each a short pause for worker threads) until `done` holds; false when it never
    /// does within a minute of polling, so a lost result fails rather than hangs.
    template <class F>
    bool FramesUntil(F done) {
        for (int poll = 0; poll < 60000 && !done(); ++poll) {
            world.Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    engine::World world;
    std::filesystem::path dir;
};

}  // namespace sdktest
