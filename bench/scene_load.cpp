// Loading the shipped gameplay scene (reading and parsing its file, building every object,
// waking it) against reading and parsing its file alone. Blocks of each alternate in one run;
// the ratio is that of the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "frontend/LevelSelection.h"
#include "platform/content/SceneFile.h"
#include "platform/content/SceneFiles.h"
#include "support/TestWorld.h"

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void GameplaySceneLoad(benchmark::State& state) {
    const auto file = engine::contentDirectory() / "scenes" / "Gameplay.json";
    testing_support::TestWorld world;
    world.device().setMemoryMB(4096);
    world.addScene("Gameplay", engine::sceneBuilder(file));
    LevelSelection::LevelNo = 1;

    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    std::vector<double> loads, parses;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        world.engine().scenes().loadImmediately("Gameplay");
        loads.push_back(seconds(start));
        start = Clock::now();
        benchmark::DoNotOptimize(engine::SceneFile::load(file));
        parses.push_back(seconds(start));
    }
    LevelSelection::LevelNo = 0;
    state.counters["load_ms"] = median(loads) * 1e3;
    state.counters["parse_ms"] = median(parses) * 1e3;
    state.counters["ratio"] = median(loads) / median(parses);
}
BENCHMARK(GameplaySceneLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
