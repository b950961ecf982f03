#pragma once
// Waiting whole frames inside a routine: `co_await Quor::WaitFor::Frames(n);` resumes n frames
// later; 0 or less goes on at once.
#include "engine/scene/Routine.h"

namespace Quor {
struct WaitFor {
    static engine::WaitFrames Frames(int frameCount) { return engine::WaitFrames{frameCount}; }
};
}  // namespace Quor
