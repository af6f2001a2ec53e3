// How much faster than real time the headless game plays a level: five minutes of the gameplay
// scene at 60 frames a second, the player on foot, run as the command line runs it; and the
// process's peak memory at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"

namespace {

constexpr double kPlaySeconds = 300;

void HeadlessLevel(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("citygame-headless-speed-" + level + ".db");
    std::vector<double> speeds;
    for (auto _ : state) {
        std::filesystem::remove(store);
        const app::Options options = app::parseCommandLine(
            {"--headless", "--scene", "Gameplay", "--level", level, "--seconds",
             std::to_string(kPlaySeconds), "--memory-mb", "4096", "--store", store.string()});
        const auto start = std::chrono::steady_clock::now();
        {
            app::GameSession session(options);
            session.start();
            if (app::HeadlessRunner(options).run(session) != app::kExitDone)
                return state.SkipWithError("the headless run failed");
            session.finish();
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        speeds.push_back(kPlaySeconds / elapsed);
    }
    std::filesystem::remove(store);
    std::sort(speeds.begin(), speeds.end());
    state.counters["times_real_time"] = speeds[speeds.size() / 2];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_memory_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(HeadlessLevel)
    ->DenseRange(0, app::kLevelCount - 1)
    ->ArgName("level")
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

}  // namespace
