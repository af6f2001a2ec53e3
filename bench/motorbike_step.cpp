// Cost and heap allocations of one frame holding one fixed step of a ridden motorbike that
// slides sideways, so that both wheels drop skid mark sections and the mark mesh is rebuilt.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "motorbike/MotorbikeRig.h"
#include "motorbike/Skidmarks.h"
#include "platform/input/Input.h"
#include "platform/render/MeshFilter.h"

namespace {

// marks: whether the scene holds the skid marks (then every sliding step adds two sections
// and the frame rebuilds the mesh).
void MotorbikeStep(benchmark::State& state) {
    const bool withMarks = state.range(0) != 0;
    testing_support::TestWorld world;
    MotorbikeRig::floor(world);
    if (withMarks) {
        engine::GameObject& holder = world.object("Skidmarks");
        world.add<engine::MeshFilter>(holder);
        world.add<Skidmarks>(holder);
    }
    MotorbikeRig rig(world);
    rig.build();
    rig.wake();
    rig.steps(50);
    rig.throttle(1);
    world.input().setAxisOverride("Horizontal", 1);
    rig.steps(100);  // up to speed, every dust effect made, the ring part filled

    Skidmarks* marks = world.scene().FindObjectOfType<Skidmarks>();
    const int sectionsBefore = marks ? marks->numMarks : 0;
    long long allocated = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Keep it sliding across the floor near the middle.
        rig.bike->transform().setPosition({0, 0.55f, 0});
        rig.body->setVelocity(rig.bike->transform().forward() * 10 +
                              rig.bike->transform().right() * 6);
        state.ResumeTiming();
        const long long before = bench::allocations();
        world.frame(MotorbikeRig::kStep);
        allocated += bench::allocations() - before;
        ++frames;
    }
    if (marks)
        state.counters["sections_per_step"] =
            static_cast<double>(marks->numMarks - sectionsBefore) / static_cast<double>(frames);
    state.counters["allocations_per_step"] =
        static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(MotorbikeStep)->Arg(0)->Arg(1)->ArgName("marks");

}  // namespace
