// The cost of one frame of the engine's loop, and the heap allocations a steady frame makes
// (which should be none: the per-frame paths use pools and kept vectors).
#include <benchmark/benchmark.h>

#include <cstdint>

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
