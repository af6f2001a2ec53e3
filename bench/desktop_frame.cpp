// Frame time, frames a second and draw calls of the desktop front-end: on the showcase city
// block, and on the shipped scene files of the main menu and of gameplay by level index (0,
// 1: their intros fly over the whole city; 3 starts on foot). Needs a display or
// SDL_VIDEODRIVER=offscreen; without one the benchmarks report that and measure nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/desktop/DesktopFrontEnd.h"
#include "desktop/ShowcaseScene.h"
#include "frontend/LevelSelection.h"
#include "platform/audio/SilentAudio.h"
#include "platform/content/SceneFiles.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

// Mesa's GL keeps small allocations to the end of the process; they are not ours to free.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

// A hidden window without vsync over a test world, so that frames cost only their work.
class Desktop {
public:
    Desktop() {
        engine::SilentAudio::install(world.engine());
        app::desktop::DesktopFrontEnd::Settings settings;
        settings.hidden = true;
        settings.vsync = false;
        desktop = std::make_unique<app::desktop::DesktopFrontEnd>(world.engine(), ui, settings);
    }

    // The scene as the game ships it, past its first second.
    void open(const std::string& scene) {
        world.addScene(
            scene, engine::sceneBuilder(engine::contentDirectory() / "scenes" / (scene + ".json")));
        world.engine().scenes().loadImmediately(scene);
        warmUp();
    }
    void warmUp() {
        for (int i = 0; i < 60; ++i) desktop->runFrame(testing_support::TestWorld::kFrame);
    }

    void measure(benchmark::State& state) {
        double drawMilliseconds = 0, frameMilliseconds = 0;
        for (auto _ : state) {
            desktop->pumpEvents();
            desktop->runFrame(testing_support::TestWorld::kFrame);
            drawMilliseconds += desktop->stats().drawMilliseconds;
            frameMilliseconds += desktop->stats().frameMilliseconds;
        }
        const auto frames = static_cast<double>(state.iterations());
        const app::desktop::FrameStats& stats = desktop->stats();
        state.counters["draw_calls"] = stats.drawCalls();
        state.counters["scene_draw_calls"] = stats.sceneDrawCalls;
        state.counters["ui_draw_calls"] = stats.uiDrawCalls;
        state.counters["draw_ms"] = frames > 0 ? drawMilliseconds / frames : 0;
        state.counters["fps"] = frameMilliseconds > 0 ? frames * 1000.0 / frameMilliseconds : 0;
    }

    testing_support::TestWorld world;
    engine::UiSystem ui{world.engine(), world.engine().input()};
    std::unique_ptr<app::desktop::DesktopFrontEnd> desktop;
};

bool haveDisplay(benchmark::State& state) {
    if (app::desktop::DesktopFrontEnd::displayAvailable()) return true;
    state.SkipWithError("no display (set SDL_VIDEODRIVER=offscreen to measure without one)");
    return false;
}

void DesktopFrameShowcase(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    Desktop desktop;
    desktop_test::build(desktop.world.scene());
    desktop.warmUp();
    desktop.measure(state);
}

void DesktopFrameMainMenu(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    Desktop desktop;
    desktop.open("Mainmenu");
    desktop.measure(state);
}

// The argument is the level index.
void DesktopFrameGameplay(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    Desktop desktop;
    LevelSelection::LevelNo = static_cast<int>(state.range(0));
    desktop.open("Gameplay");
    desktop.measure(state);
}

BENCHMARK(DesktopFrameShowcase)->Unit(benchmark::kMillisecond);
BENCHMARK(DesktopFrameMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(DesktopFrameGameplay)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
