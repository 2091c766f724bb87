#pragma once

// Timed sequences: coroutines that a component starts and that wait between their steps.
//
//     Sequence Blink() {
//         for (;;) {
//             Toggle();
//             co_await WaitSeconds(0.5);
//         }
//     }
//     ...
//     StartSequence(Blink());
//
// A sequence runs at once until its first wait. `co_await WaitFrame()` resumes it in the next frame,
// `co_await WaitSeconds(s)` in the first frame whose game time is at least s later (and never in the
// same frame). Sequences are resumed in the frame's sequence phase, in the order they were started.

#include <coroutine>
#include <cstdint>
#include <exception>

#include "platform/core/CoroutineFramePool.h"

namespace holdout {

class Component;
class TaskScheduler;

class Sequence {
public:
    struct promise_type {
        enum class State : std::uint8_t { Running, Finished, Cancelled };

        Component* owner = nullptr;
        TaskScheduler* scheduler = nullptr;
        double wakeTime = 0.0;
        std::uint64_t wakeFrame = 0;
        State state = State::Running;

        // Frames come from the pool, so that starting a sequence in steady play allocates nothing.
        static void* operator new(std::size_t size) { return CoroutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { CoroutineFramePool::Free(frame, size); }

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (_handle) _handle.destroy();
    }

    HandleType Release() {
        HandleType handle = _handle;
        _handle = nullptr;
        return handle;
    }

private:
    explicit Sequence(HandleType handle) : _handle(handle) {}
    HandleType _handle;
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType handle) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType handle) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace holdout
