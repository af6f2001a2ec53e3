// The autoplay bot playing level 0 of the shipped city from its start to its result, headless
// at the screen's frame time: how many seconds of game time a wall-clock second plays.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/Autoplay.h"
#include "frontend/LevelSelection.h"
#include "platform/audio/SilentAudio.h"
#include "platform/content/SceneFiles.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

// Longer than the bot takes; a run that gets this far is reported as an error.
constexpr double kMostGameSeconds = 900;

// The shipped scenes, the UI and the bot, in the frame order of the game.
class BotAtLevelZero {
public:
    BotAtLevelZero() {
        engine::Engine& game = world.engine();
        engine::SilentAudio::install(game);
        engine::registerSceneList(game.scenes(), engine::contentDirectory() / "scenes");
        app::Autoplay::Settings settings;
        settings.goal.level = 0;
        bot = std::make_unique<app::Autoplay>(game, settings);
        game.addFrameListener(*bot);
        ui = std::make_unique<engine::UiSystem>(game, world.input());
        bot->watch(*ui);
        LevelSelection::LevelNo = 0;
        game.scenes().loadImmediately("Gameplay");
    }
    ~BotAtLevelZero() {
        ui.reset();
        world.engine().removeFrameListener(*bot);
    }

    // Frames until the bot has its result; the game seconds they played.
    double play() {
        engine::Engine& game = world.engine();
        while (bot->outcome() == app::Autoplay::Outcome::Playing &&
               game.time().gameTimeExact() < kMostGameSeconds)
            world.frame();
        return game.time().gameTimeExact();
    }

    testing_support::TestWorld world;
    std::unique_ptr<app::Autoplay> bot;
    std::unique_ptr<engine::UiSystem> ui;
};

void AutoplayLevelZero(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BotAtLevelZero run;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        gameSeconds += run.play();
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (run.bot->outcome() != app::Autoplay::Outcome::Done) {
            state.SkipWithError("the bot did not complete level 0");
            break;
        }
    }
    state.counters["game_seconds_per_wall_second"] = gameSeconds / wallSeconds;
}
BENCHMARK(AutoplayLevelZero)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
