/*
 * Supplies the coroutine side of timed sequences: pooled memory for their frames and the awaiters
 * that pass control between them. Awaiting a Sequence links the child to its parent and makes it
 * the run's current one; when the child ends, FinalAwaiter goes back to the parent. A Wait only
 * records its condition on the SequenceRun, and the Scheduler resumes current once that is met.
 */
#include "platform/core/Sequence.h"

#include <array>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/core/Scheduler.h"

namespace engine {
namespace {

// Coroutine frames in size classes of 64 bytes up to 4 KiB, recycled through free lists.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;

    void* allocate(std::size_t size) {
        // Rounds up: 65 bytes give (65 + 63) / 64 = 2, a 128-byte block. Above 4032 bytes the
        // class reaches 64, which has no list, so the heap is used directly.
        const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
        if (sizeClass >= kClasses) return ::operator new(size);
        auto& list = free_[sizeClass];
        if (!list) return ::operator new(sizeClass* kGranule);
        FreeFrame* frame = list;
        list = frame->next;
        return frame;
    }

    // The size must be the one given to allocate, since it alone selects the list. The link to the
    // next free block is written into the freed memory itself.
    void release(void* memory, std::size_t size) noexcept {
        const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
        if (sizeClass >= kClasses) {
            ::operator delete(memory);
            return;
        }
        auto* frame = static_cast<FreeFrame*>(memory);
        frame->next = free_[sizeClass];
        free_[sizeClass] = frame;
    }

    ~FramePool() {
        for (auto* list : free_)
            while (list) {
                FreeFrame* next = list->next;
                ::operator delete(list);
                list = next;
            }
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    std::array<FreeFrame*, kClasses> free_{};
};

FramePool& framePool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    return framePool().allocate(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    framePool().release(frame, size);
}

void Sequence::promise_type::unhandled_exception() noexcept {
    // Game code does not throw; an escaping exception is a programming error.
    std::fputs("a timed sequence threw an exception\n", stderr);
    std::terminate();
}

Sequence::FinalAwaiter Sequence::promise_type::final_suspend() noexcept {
    return {};
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) {
        // The parent is resumed directly from here, so current has to name it before it reaches
        // its next wait.
        if (promise.run) promise.run->current = promise.continuation;
        return promise.continuation;
    }
    // With no continuation this is the started sequence itself; its frame stays until
    // Scheduler::resume sees finished and cancels the run.
    if (promise.run) promise.run->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // Stopped during the step that got here: the sequence ends now, the awaited one never starts.
    if (auto* run = parent.promise().run; run && run->cancelled) return std::noop_coroutine();
    auto& promise = child.promise();
    promise.continuation = parent;
    promise.run = parent.promise().run;
    if (promise.run) promise.run->current = child;
    return child;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        // Emptied so that only one Sequence destroys the frame.
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Wait::await_suspend(Sequence::Handle waiting) noexcept {
    if (auto* run = waiting.promise().run) run->suspend(kind, seconds);
}

}  // namespace engine
