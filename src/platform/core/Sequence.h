#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace engine {

struct SequenceRun;

// A timed sequence: a coroutine owned by one component, written as a member function
// returning Sequence and started with Component::StartCoroutine. Between steps it waits:
//   co_await wait(2.0f);        scaled seconds of game time (stops while the time scale is 0)
//   co_await waitUnscaled(1);   unscaled seconds
//   co_await nextFrame();       until the next frame
//   co_await fixedStep();       until after the next physics step
//   co_await otherSequence();   runs another sequence to its end first
// It ends silently when its object is deactivated or destroyed or its scene is left.
class Sequence {
public:
    struct FinalAwaiter;

    struct promise_type {
        SequenceRun* run = nullptr;
        std::coroutine_handle<> continuation;  // the sequence awaiting this one

        Sequence get_return_object() noexcept {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a pool: starting sequences each frame allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    Handle release() noexcept {
        Handle handle = handle_;
        handle_ = {};
        return handle;
    }

    NestedAwaiter operator co_await() & noexcept { return {handle_}; }
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

enum class WaitKind { NextFrame, ScaledSeconds, UnscaledSeconds, FixedStep };

struct Wait {
    WaitKind kind;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

inline Wait wait(float seconds) {
    return {WaitKind::ScaledSeconds, seconds};
}
inline Wait waitUnscaled(float seconds) {
    return {WaitKind::UnscaledSeconds, seconds};
}
inline Wait nextFrame() {
    return {WaitKind::NextFrame, 0};
}
inline Wait fixedStep() {
    return {WaitKind::FixedStep, 0};
}

// Names a started sequence for StopCoroutine; stale once it has ended.
struct SequenceHandle {
    std::uint64_t id = 0;
};

}  // namespace engine
