/*
 * Serves clock queries from the TimeState of the current World, looked up again on every call.
 */
#include "engine/scene/Time.h"

#include "engine/scene/World.h"

namespace engine {
namespace {
TimeState& T() { return World::Current().time(); }
}

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Zero and negative steps are ignored, so the previous step stays.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) T().fixedDeltaTime = seconds;
}
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::timeSinceLevelLoad() { return T().time - T().levelLoadTime; }
uint64_t Time::frameCount() { return T().frameCount; }

}  // namespace engine
