// Cost and heap allocations of one fixed physics step in a city-sized scene: 200 dynamic
// bodies (13 of them on 50 wheel colliders) over 2,000 static boxes.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

void buildCity(testing_support::TestWorld& world) {
    auto& ground = world.make<BoxCollider>("ground");
    ground.size = {1000, 1, 1000};
    ground.transform().setPosition({0, -0.5f, 0});
    for (int i = 0; i < 2000; ++i) {
        auto& box = world.make<BoxCollider>("building");
        box.size = {4, 8, 4};
        box.transform().setPosition({(i % 50) * 12.0f - 300, 4, (i / 50) * 12.0f - 240});
    }
    int wheels = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject& object = world.object("body");
        object.transform().setPosition({(i % 20) * 12.0f - 294, 1.5f, (i / 20) * 12.0f - 234});
        if (wheels < 50) {
            world.add<BoxCollider>(object).size = {1.8f, 0.6f, 4};
            auto& body = world.add<Rigidbody>(object);
            body.mass = 1000;
            const int count = wheels + 4 <= 48 ? 4 : 2;
            for (int w = 0; w < count; ++w) {
                auto& wheel = world.make<WheelCollider>("wheel", &object);
                wheel.transform().setLocalPosition({w % 2 ? 0.8f : -0.8f, 0, w < 2 ? 1.4f : -1.4f});
                wheel.radius = 0.35f;
                wheel.motorTorque = 100;
            }
            wheels += count;
        } else {
            world.add<SphereCollider>(object).radius = 0.5f;
            world.add<Rigidbody>(object).mass = 5;
        }
    }
}

// Bullet takes its memory through its own hooks; the engine routes them to operator new, where
// they are counted. A block too large to be recycled shows whether that still holds.
bool bulletAllocationsCounted() {
    const long long before = bench::allocations();
    void* probe = btAlignedAlloc(1 << 20, 16);
    btAlignedFree(probe);
    return bench::allocations() > before;
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    testing_support::TestWorld world;
    buildCity(world);
    PhysicsWorld& physics = world.scene().system<PhysicsWorld>();
    if (!bulletAllocationsCounted()) {
        state.SkipWithError("Bullet's allocations bypass the counter");
        return;
    }
    for (int i = 0; i < 100; ++i) physics.fixedStep(0.02f);  // settle: caches and pools filled
    long long steps = 0;
    const long long before = bench::allocations();
    for (auto _ : state) {
        physics.fixedStep(0.02f);
        ++steps;
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(bench::allocations() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
