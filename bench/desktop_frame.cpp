// Frame time and draw calls of the desktop front-end on the showcase city block.
// Needs a display or SDL_VIDEODRIVER=offscreen; without one the benchmark reports that and
// measures nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/desktop/DesktopFrontEnd.h"
#include "desktop/ShowcaseScene.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

void DesktopFrame(benchmark::State& state) {
    if (!app::desktop::DesktopFrontEnd::displayAvailable()) {
        state.SkipWithError("no display (set SDL_VIDEODRIVER=offscreen to measure without one)");
        return;
    }
    testing_support::TestWorld world;
    engine::UiSystem ui(world.engine(), world.engine().input());
    app::desktop::DesktopFrontEnd::Settings settings;
    settings.hidden = true;
    settings.vsync = false;
    app::desktop::DesktopFrontEnd desktop(world.engine(), ui, settings);
    desktop_test::build(world.scene());
    for (int i = 0; i < 30; ++i) desktop.runFrame(testing_support::TestWorld::kFrame);  // warm up

    double drawMilliseconds = 0;
    for (auto _ : state) {
        desktop.pumpEvents();
        desktop.runFrame(testing_support::TestWorld::kFrame);
        drawMilliseconds += desktop.stats().drawMilliseconds;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = desktop.stats().drawCalls();
    state.counters["scene_draw_calls"] = desktop.stats().sceneDrawCalls;
    state.counters["ui_draw_calls"] = desktop.stats().uiDrawCalls;
    state.counters["draw_ms"] = frames > 0 ? drawMilliseconds / frames : 0;
}

BENCHMARK(DesktopFrame)->Unit(benchmark::kMillisecond);

}  // namespace
