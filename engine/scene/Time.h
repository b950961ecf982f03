#pragma once
// The frame's clocks. Scaled time = unscaled × timeScale. Inside FixedUpdate, deltaTime reads
// the fixed step. Values belong to the current World and are written only by its frame loop,
// except timeScale and fixedDeltaTime, which game code may set at any moment.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    double levelLoadTime = 0;  // scaled time at the last scene load
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    float maximumDeltaTime = 0.1f;  // a stall never feeds more than this into one frame
};

class Time {
public:
    /// Scaled frame time in seconds; the fixed step inside FixedUpdate.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    /// Takes effect at the next fixed-step check, even in the middle of a frame.
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double timeSinceLevelLoad();
    static uint64_t frameCount();
};

}  // namespace engine
