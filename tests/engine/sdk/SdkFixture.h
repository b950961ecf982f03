#pragma once
// Shared by the service tests: a fresh World whose clock the test drives, a fresh temporary
// folder per test, and the log captured so a test can check what was (or was not) written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
