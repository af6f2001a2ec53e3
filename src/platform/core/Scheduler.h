#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Command.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace engine {

class Component;
class Time;

// One running sequence. Its frames are destroyed only while suspended: a step that
// deactivates its own object runs to its end, and the sequence stops at its next wait.
struct SequenceRun {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;     // owned: the sequence that was started
    std::coroutine_handle<> current;  // innermost running sequence of the chain
    WaitKind wait = WaitKind::NextFrame;
    double until = 0;
    std::int64_t afterFrame = 0;
    std::int64_t afterFixedStep = 0;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
    const Time* time = nullptr;

    void suspend(WaitKind kind, float seconds);
};

// The timed sequences, delayed calls and delayed destroys of one scene.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(SequenceHandle handle);
    void stopAllOf(const Component& owner);

    // After each physics step: sequences waiting for a fixed step.
    void resumeAfterFixedStep();
    // After Update: due delayed calls, then due sequences.
    void resumeAfterUpdate();

    void invoke(Component& owner, const CommandInfo& command, float delay);
    void cancelInvoke(const Component& owner, std::string_view command);  // empty: all
    bool isInvoking(const Component& owner, std::string_view command) const;
    void forgetCalls(const Component& owner);

    // Destroys every sequence and forgets every call: the scene is going.
    void clear();

private:
    struct DelayedCall {
        Component* owner;
        ObjectHandle ownerHandle;
        const CommandInfo* command;
        double due;
        bool cancelled;
    };

    bool due(const SequenceRun& run, bool fixedStepPhase) const;
    void resume(SequenceRun& run);
    void cancel(SequenceRun& run);
    void reap();
    void runDueCalls();

    const Time& time_;
    std::vector<std::unique_ptr<SequenceRun>> runs_;
    std::vector<std::unique_ptr<SequenceRun>> spare_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextId_ = 1;
    bool reapNeeded_ = false;
};

}  // namespace engine
