// The cost of one frame of the engine's loop, and the heap allocations a steady frame makes
// (which should be none: the per-frame paths use pools and kept vectors).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "support/TestWorld.h"

namespace {

using engine::Behaviour;
using engine::Sequence;
using testing_support::TestWorld;

constexpr int kObjects = 10000;

class Idle : public Behaviour {
public:
    void Update() override {}
};
class Watcher : public Behaviour {
public:
    void Update() override {}
};
class Keeper : public Behaviour {
public:
    void Update() override {}
};

// Starts a one-frame sequence every frame, so that each frame starts and resumes one.
std::uint64_t blinks = 0;
class Blinker : public Behaviour {
public:
    void Update() override { StartCoroutine(blink()); }
    Sequence blink() {
        co_await engine::nextFrame();
        ++blinks;
    }
};

void reportAllocations(benchmark::State& state, long long before) {
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void SceneFrame(benchmark::State& state) {
    TestWorld world;
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject& object = world.object("object");
        object.AddComponent<Idle>();
        object.AddComponent<Watcher>();
        object.AddComponent<Keeper>();
    }
    world.frames(10);  // Start, and every list grown to its size
    const long long before = bench::allocations();
    for (auto _ : state) world.frame();
    reportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kObjects * 3);
}
BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond);

void SequenceFrame(benchmark::State& state) {
    TestWorld world;
    for (int i = 0; i < kObjects; ++i) world.object("blinker").AddComponent<Blinker>();
    world.frames(10);  // the sequence pool and its lists grown to size
    const long long before = bench::allocations();
    const std::uint64_t blinksBefore = blinks;
    for (auto _ : state) world.frame();
    reportAllocations(state, before);
    state.counters["sequences_resumed_per_frame"] = benchmark::Counter(
        static_cast<double>(blinks - blinksBefore), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(SequenceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Whole frames of 10,000 objects with one idle behaviour each, against the least any engine could
// do: a loop of virtual calls over as many objects on the heap. Blocks of each alternate in one
// run, so that a busy machine weighs on both alike; the ratio is that of the medians of the blocks.
// The plain classes stand outside the file's unnamed namespace, as the engine's components do:
// knowing every override in the program, the compiler would make the calls direct ones.
namespace plain {
class PlainUpdatable {
public:
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};
// Kept out of line, as the engine's calls are: a call the compiler folds away measures nothing.
class PlainIdle : public PlainUpdatable {
public:
    [[gnu::noinline]] void Update() override { benchmark::ClobberMemory(); }
};
}  // namespace plain

namespace {

using plain::PlainIdle;
using plain::PlainUpdatable;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void UpdateAgainstVirtualCalls(benchmark::State& state) {
    constexpr int kComponents = 10000;
    constexpr int kFramesPerBlock = 50;
    TestWorld world;
    for (int i = 0; i < kComponents; ++i) world.object("object").AddComponent<Idle>();
    std::vector<std::unique_ptr<PlainUpdatable>> plain;
    for (int i = 0; i < kComponents; ++i) plain.push_back(std::make_unique<PlainIdle>());
    world.frames(10);

    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    std::vector<double> engineBlocks, plainBlocks;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        for (int frame = 0; frame < kFramesPerBlock; ++frame) world.frame();
        engineBlocks.push_back(seconds(start));
        start = Clock::now();
        for (int frame = 0; frame < kFramesPerBlock; ++frame)
            for (auto& each : plain) each->Update();
        plainBlocks.push_back(seconds(start));
    }
    state.counters["engine_us_per_frame"] = median(engineBlocks) / kFramesPerBlock * 1e6;
    state.counters["plain_us_per_loop"] = median(plainBlocks) / kFramesPerBlock * 1e6;
    state.counters["ratio"] = median(engineBlocks) / median(plainBlocks);
}
BENCHMARK(UpdateAgainstVirtualCalls)->Unit(benchmark::kMillisecond);

}  // namespace
