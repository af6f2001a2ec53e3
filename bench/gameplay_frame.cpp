// Frames of the gameplay scene, as the game ships it: each level on foot with its traffic out,
// and each kind of vehicle driven with the throttle held; and the level controller's vehicle
// tracking on its own, with a car driven and the minimap following it. Heap allocations are
// counted with a replaced global operator new: a steady frame of play must make none, and a
// benchmark whose frames allocate fails.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocationCounter.h"
#include "ShippedPlay.h"
#include "packages/character/ThirdPersonCharacter.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/traffic/TrafficRoot.h"
#include "packages/vehicle/CarController.h"

namespace {

using bench::ShippedPlay;

// Past boarding or the intro, before the frames are counted: every pool and list grown.
constexpr float kSettle = 3;

// Runs step once per iteration and counts the allocations inside it only, not those the
// benchmark's own loop makes; fails the benchmark if any step allocated.
template <class Step>
void measure(benchmark::State& state, Step step) {
    long long counted = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const long long before = bench::allocations();
        step();
        counted += bench::allocations() - before;
    }
    const double perIteration =
        static_cast<double>(counted) / static_cast<double>(state.iterations());
    state.counters["allocations_per_iteration"] = perIteration;
    if (counted == 0) return;
    // A failed benchmark shows only its message: the figures go in it.
    const double microseconds =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        static_cast<double>(state.iterations());
    const std::string message =
        "a steady frame allocated on the heap: " + std::to_string(perIteration) +
        " allocations an iteration (" + std::to_string(microseconds) + " us an iteration)";
    state.SkipWithError(message.c_str());
}

void GameplayFrameOnFoot(benchmark::State& state) {
    ShippedPlay play(static_cast<int>(state.range(0)));
    if (!play.problem().empty()) return state.SkipWithError(play.problem().c_str());
    const auto* traffic = play.manager->traffic->GetComponent<packages::TrafficRoot>();
    // Where enemies are near (the last level) they would shoot the idle player dead and the
    // frames counted would be those of a failed level.
    if (auto* character =
            play.manager->mancontroller->GetComponent<packages::ThirdPersonCharacter>())
        character->health = 1e9f;
    play.world.advance(kSettle);
    state.counters["traffic_cars"] = traffic ? traffic->carsOut() : 0;
    state.counters["pedestrians"] = traffic ? traffic->pedestriansOut() : 0;
    measure(state, [&] { play.world.frame(); });
}
BENCHMARK(GameplayFrameOnFoot)->DenseRange(0, 4)->ArgName("level")->Unit(benchmark::kMicrosecond);

// The enemy units fire at the helicopter 5 s after they wake and every 5 s after that, each
// from the missiles it keeps: past their first two volleys every list of the fight has grown.
constexpr float kPastFirstVolleys = 11;

// Which vehicle, on which level: the ground vehicles where the traffic is out. The helicopter
// once as it flies, and once with its machine gun held from the moment it is boarded (its 240
// rounds at ten a second last past the frames counted).
struct Ride {
    const char* vehicle;  // a path under the scene's roots, or "Helicopter"
    int level;
    float settle;
    bool firing = false;
};
constexpr Ride kRides[] = {{"Players/Car0", 1, kSettle},
                           {"Players/Motorbike0", 3, kSettle},
                           {"Players/Bicycle0", 3, kSettle},
                           {"Helicopter", 4, kPastFirstVolleys},
                           {"Helicopter", 4, kPastFirstVolleys, true}};

void GameplayFrameDriving(benchmark::State& state) {
    const Ride& ride = kRides[state.range(0)];
    ShippedPlay play(ride.level);
    if (play.problem().empty()) {
        if (std::string(ride.vehicle) == "Helicopter")
            play.boardHelicopter();
        else
            play.board(ride.vehicle);
    }
    if (!play.problem().empty()) return state.SkipWithError(play.problem().c_str());
    state.SetLabel(ride.firing ? "Helicopter firing" : ride.vehicle);
    // Throttle and a gentle turn: the vehicle circles in the streets near where it stood.
    play.world.input().setAxisOverride("Vertical", 1);
    play.world.input().setAxisOverride("Horizontal", 0.3f);
    if (ride.firing) play.world.input().mouseButtonDown(0);
    play.world.advance(ride.settle);
    measure(state, [&] { play.world.frame(); });
}
BENCHMARK(GameplayFrameDriving)
    ->DenseRange(0, static_cast<int>(std::size(kRides)) - 1)
    ->ArgName("ride")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

void VehicleTracking(benchmark::State& state) {
    ShippedPlay play(3);
    GameManager* manager = play.manager;
    if (!manager || manager->Players.size() < 5)
        return state.SkipWithError("the gameplay scene has no GameManager with five cars");
    // The last car is driven, so the search walks every entry before it.
    engine::GameObject& car = *manager->Players[4];
    car.GetComponent<packages::CarController>()->setEnabled(true);
    car.GetComponent<packages::MinimapCamera>()->setEnabled(true);
    manager->minimapavtive = true;
    measure(state, [&] {
        manager->Update();
        benchmark::DoNotOptimize(manager->playercar);
    });
}
BENCHMARK(VehicleTracking);

}  // namespace
