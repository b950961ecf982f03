#pragma once
// Routines: functions that run across frames. A routine is a C++ coroutine returning Routine;
// `co_await WaitFrames{n}` resumes it n frames later, in the routine phase of the frame.
//   Routine InitGame() { co_await WaitFrames{1}; LoadSettings(); co_await WaitFrames{1}; ... }
#include <coroutine>
#include <exception>

namespace engine {

class Routine {
public:
    struct promise_type {
        int waitFrames = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Routine() { Destroy(); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Runs until the next wait or the end. Returns false once finished.
    bool Resume();
    int& waitFrames() { return handle_.promise().waitFrames; }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

/// Suspends the routine for `frames` frames (0 resumes in the same routine phase's next pass).
struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept { h.promise().waitFrames = frames; }
    void await_resume() const noexcept {}
};

}  // namespace engine
