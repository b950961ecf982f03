/*
 * Advances a coroutine to its next suspension and rethrows to the caller any exception that
 * escaped its body.
 */
#include "engine/scene/Routine.h"

namespace engine {

bool Routine::Resume() {
    if (done()) return false;
    handle_.promise().waitFrames = 0;
    handle_.resume();
    if (auto error = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

}  // namespace engine
