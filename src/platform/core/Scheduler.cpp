/*
 * Runs coroutine sequences and delayed commands against the game's clocks. start runs a sequence
 * up to its first wait; suspend notes on its SequenceRun when it may go on, and the two
 * resumeAfter passes test that with due. Ending takes two stages: cancel destroys the frame and
 * marks the run finished, then reap moves the record from runs_ to spare_ for reuse. Delayed calls
 * are likewise only flagged when cancelled and erased at the end of runDueCalls.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

void SequenceRun::suspend(WaitKind kind, float seconds) {
    wait = kind;
    // The frame is noted for timed waits too, so even a wait of zero seconds outlasts it: begun at
    // frame 10, it is due at frame 11 at the earliest.
    afterFrame = time->frameCount();
    afterFixedStep = time->fixedStepCount();
    const double now =
        kind == WaitKind::UnscaledSeconds ? time->unscaledTimeExact() : time->gameTimeExact();
    until = now + seconds;
}

Scheduler::~Scheduler() {
    clear();
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence) {
    auto handle = sequence.release();
    if (!handle) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        // Refused: an inactive object's sequences never resume, so this one would only leak.
        handle.destroy();
        return {};
    }
    std::unique_ptr<SequenceRun> fresh;
    if (spare_.empty()) {
        fresh = std::make_unique<SequenceRun>();
    } else {
        fresh = std::move(spare_.back());
        spare_.pop_back();
        *fresh = SequenceRun{};
    }
    SequenceRun& run = *fresh;
    run.id = nextId_++;
    run.owner = &owner;
    run.root = run.current = handle;
    run.time = &time_;
    handle.promise().run = &run;
    // Listed before its first step, so that a stop from inside that step can find it. The record
    // sits behind a unique_ptr, so run stays valid if the step starts more sequences and runs_
    // grows.
    runs_.push_back(std::move(fresh));
    resume(run);
    return {run.id};
}

void Scheduler::resume(SequenceRun& run) {
    run.running = true;
    run.current.resume();
    run.running = false;
    if (run.finished || run.cancelled) cancel(run);
}

void Scheduler::cancel(SequenceRun& run) {
    if (run.running) {
        run.cancelled = true;  // reaped when the running step reaches its next wait
        return;
    }
    if (run.root) {
        auto root = run.root;
        // Emptied before destroy, so a cancel reached from a destructor in the frame does not
        // destroy it twice.
        run.root = run.current = {};
        root.destroy();
    }
    run.finished = true;
    reapNeeded_ = true;
}

void Scheduler::stop(SequenceHandle handle) {
    for (auto& run : runs_)
        if (run->id == handle.id && !run->finished) cancel(*run);
}

void Scheduler::stopAllOf(const Component& owner) {
    for (std::size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i]->owner == &owner && !runs_[i]->finished) cancel(*runs_[i]);
}

bool Scheduler::due(const SequenceRun& run, bool fixedStepPhase) const {
    if (run.finished || run.cancelled || run.running) return false;
    if (fixedStepPhase != (run.wait == WaitKind::FixedStep)) return false;
    switch (run.wait) {
        case WaitKind::FixedStep:
            return time_.fixedStepCount() > run.afterFixedStep;
        case WaitKind::NextFrame:
            return time_.frameCount() > run.afterFrame;
        case WaitKind::ScaledSeconds:
            return time_.frameCount() > run.afterFrame && time_.gameTimeExact() >= run.until;
        case WaitKind::UnscaledSeconds:
            return time_.frameCount() > run.afterFrame && time_.unscaledTimeExact() >= run.until;
    }
    return false;
}

void Scheduler::resumeAfterFixedStep() {
    // The count is fixed up front, so sequences started during the pass are not visited in it;
    // indexing survives growth of runs_.
    for (std::size_t i = 0, n = runs_.size(); i < n; ++i)
        if (due(*runs_[i], true)) resume(*runs_[i]);
    reap();
}

void Scheduler::resumeAfterUpdate() {
    runDueCalls();
    for (std::size_t i = 0, n = runs_.size(); i < n; ++i)
        if (due(*runs_[i], false)) resume(*runs_[i]);
    reap();
}

void Scheduler::reap() {
    if (!reapNeeded_) return;
    reapNeeded_ = false;
    // Compacted in place, keeping the start order: std::stable_partition would allocate a
    // buffer every frame a sequence ends.
    std::size_t kept = 0;
    // For runs A, B, C with B finished, B moves to spare_, C swaps into slot 1 and the emptied
    // pointer ends in slot 2, which resize drops.
    for (auto& run : runs_) {
        if (run->finished)
            spare_.push_back(std::move(run));
        else
            runs_[kept++].swap(run);
    }
    runs_.resize(kept);
}

void Scheduler::invoke(Component& owner, const CommandInfo& command, float delay) {
    // The command is kept by address, so its CommandInfo has to outlive the pending call.
    calls_.push_back({&owner, owner.handle(), &command, time_.gameTimeExact() + delay, false});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view command) {
    for (auto& call : calls_)
        if (call.owner == &owner && (command.empty() || call.command->name == command))
            call.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view command) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner == &owner &&
               (command.empty() || call.command->name == command);
    });
}

void Scheduler::forgetCalls(const Component& owner) {
    cancelInvoke(owner, {});
}

void Scheduler::runDueCalls() {
    const double now = time_.gameTimeExact();
    // Calls added by a running call wait for the next frame's pass at the earliest.
    for (std::size_t i = 0, n = calls_.size(); i < n; ++i) {
        if (calls_[i].cancelled || calls_[i].due > now) continue;
        // Flagged before it runs, so isInvoking no longer counts it and a command that invokes
        // itself again adds a separate call.
        calls_[i].cancelled = true;
        // A copy, because the command may add calls and make calls_ reallocate.
        const DelayedCall call = calls_[i];
        if (Object::resolve(call.ownerHandle) == call.owner)
            call.owner->runCommand(call.command->name);
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return call.cancelled; });
}

void Scheduler::clear() {
    for (auto& run : runs_) {
        run->running = false;
        cancel(*run);
    }
    reap();
    calls_.clear();
}

}  // namespace engine
