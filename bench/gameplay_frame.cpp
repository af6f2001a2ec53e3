// One frame of the gameplay scene, as the game ships it, with the player on foot; and the
// level controller's vehicle tracking on its own, with a car driven and the minimap following
// it. Heap allocations are counted with a replaced global operator new: the tracking must make
// none.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "frontend/LevelSelection.h"
#include "level/GameManager.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/vehicle/CarController.h"
#include "platform/audio/SilentAudio.h"
#include "platform/content/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

// The shipped gameplay scene at level 3, which starts on foot, past its first frame.
class Gameplay {
public:
    Gameplay() {
        engine::Engine& game = world.engine();
        engine::SilentAudio::install(game);
        world.addScene("Gameplay", engine::sceneBuilder(engine::contentDirectory() / "scenes" /
                                                        "Gameplay.json"));
        LevelSelection::LevelNo = 3;
        game.scenes().loadImmediately("Gameplay");
        world.frames(3);
        manager = world.scene().FindObjectOfType<GameManager>(true);
    }

    testing_support::TestWorld world;
    GameManager* manager = nullptr;
};

// Runs step once per iteration and counts the allocations inside it only, not those the
// benchmark's own loop makes.
template <class Step>
long long measure(benchmark::State& state, Step step) {
    long long counted = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        step();
        counted += bench::allocations() - before;
    }
    state.counters["allocations_per_iteration"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    return counted;
}

void GameplayFrameOnFoot(benchmark::State& state) {
    Gameplay gameplay;
    if (!gameplay.manager) {
        state.SkipWithError("the gameplay scene has no GameManager");
        return;
    }
    measure(state, [&] { gameplay.world.frame(); });
}
BENCHMARK(GameplayFrameOnFoot);

void VehicleTracking(benchmark::State& state) {
    Gameplay gameplay;
    GameManager* manager = gameplay.manager;
    if (!manager || manager->Players.size() < 5) {
        state.SkipWithError("the gameplay scene has no GameManager with five cars");
        return;
    }
    // The last car is driven, so the search walks every entry before it.
    engine::GameObject& car = *manager->Players[4];
    car.GetComponent<packages::CarController>()->setEnabled(true);
    car.GetComponent<packages::MinimapCamera>()->setEnabled(true);
    manager->minimapavtive = true;
    const long long counted = measure(state, [&] {
        manager->Update();
        benchmark::DoNotOptimize(manager->playercar);
    });
    if (counted != 0) state.SkipWithError("vehicle tracking allocated on the heap");
}
BENCHMARK(VehicleTracking);

}  // namespace
