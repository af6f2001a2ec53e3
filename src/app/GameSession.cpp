/*
 * Assembles one run of the game from the command-line options and takes it apart again.
 * Construction reads the input files, connects the trace and the log, installs the services in the
 * engine and then registers the frame listeners, whose order decides who acts first in a frame.
 * start() then loads the first scene, and a front-end steps the frames. The engine holds pointers
 * to objects owned here, so teardown detaches them before they are destroyed.
 */
#include "app/GameSession.h"

#include <iostream>

#include "frontend/LevelSelection.h"
#include "platform/ads/RecordingAdverts.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/ContentError.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/SystemDevice.h"
#include "platform/input/Input.h"
#include "platform/store/DefaultStorePath.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/UiSystem.h"

namespace app {

GameSession::GameSession(const Options& options) : options_(options) {
    std::vector<ScriptCommand> commands;
    // The script and the scene list are read before the trace is opened, so a mistake in either is
    // reported while an existing trace file still has its contents.
    if (options_.scriptPath) commands = Script::load(*options_.scriptPath);
    catalog_.registerScenes(engine_.scenes(),
                            SceneCatalog::contentFolder(options_.contentDirectory));
    if (options_.tracePath) openTrace(*options_.tracePath);
    // Connected before the services are installed, so that warnings they log while starting also
    // reach standard error.
    echoLog();

    // Seeded before any scene loads, so that everything drawn from this source during the run
    // follows from the seed.
    engine_.random().seed(options_.seed);
    installServices();
    // Frame order: the clock moves on, the script and the autoplay bot act, input takes what
    // they fed, and the UI turns the pointers into presses and clicks.
    clock_ = std::make_unique<engine::DeviceClock>(*device_);
    // The clock wraps *device_, which installServices() has set; the two cannot change places.
    engine_.addFrameListener(*clock_);
    script_ = std::make_unique<ScriptPlayer>(engine_, *this, std::move(commands));
    engine_.addFrameListener(*script_);
    if (options_.autoplay) installAutoplay();
    engine::Input& input = engine::Input::install(engine_);
    ui_ = std::make_unique<engine::UiSystem>(engine_, input);
    // The bot has to be registered before the input, yet the UI is built on the input. So the bot
    // is created first and is handed the UI only now.
    if (autoplay_) autoplay_->watch(*ui_);
}

// Members declared after engine_ are destroyed before it, so each listener is removed while both
// sides still exist. The UI goes first because it is built on the engine and its input.
GameSession::~GameSession() {
    finish();
    ui_.reset();
    if (autoplay_) engine_.removeFrameListener(*autoplay_);
    engine_.removeFrameListener(*script_);
    engine_.removeFrameListener(*clock_);
}

// "-" stands for standard output; any other path is created or emptied. Binary mode keeps line
// ends the same on each platform. The writer keeps using the chosen stream, and traceFile_ is
// declared before trace_ so that it outlives it.
void GameSession::openTrace(const std::string& path) {
    std::ostream* out = &std::cout;
    if (path != "-") {
        traceFile_.open(path, std::ios::binary | std::ios::trunc);
        if (!traceFile_)
            throw UsageError("cannot write the trace to \"" + path +
                             "\": check that its folder exists and is writable");
        out = &traceFile_;
    }
    trace_ = std::make_unique<TraceWriter>(*out, engine_.time());
    // The engine gets a bare pointer while trace_ keeps ownership, which is why finish() sets it
    // back to null.
    engine_.setEvents(trace_.get());
}

void GameSession::installServices() {
    const std::string storePath =
        options_.storePath ? *options_.storePath : engine::defaultStorePath();
    engine_.setStore(std::make_unique<engine::SqliteStore>(engine_.diagnostics(), storePath));

    // A headless run starts no browser: addresses are recorded and traced.
    auto device = std::make_unique<engine::SystemDevice>(
        engine_.diagnostics(), options_.headless ? engine::SystemDevice::Browser::Record
                                                 : engine::SystemDevice::Browser::Launch);
    // Remembered before ownership moves to the engine below. The pointer stays usable for as long
    // as the engine keeps this device, and the script's overrides go through it.
    device_ = device.get();
    device->setMemoryMB(options_.memoryMB);
    if (options_.offline) device->setNetworkReachable(false);
    if (options_.clock) device->setClock(*options_.clock);
    engine_.setDevice(std::move(device));

    // The adverts ask for the network state and the time through callbacks, so a script that
    // switches the network off in mid-run affects them from then on.
    engine_.setAdverts(std::make_unique<engine::RecordingAdverts>(
        engine_.diagnostics(), [this] { return device_->networkReachable(); },
        [this] { return engine_.time().unscaledTimeExact(); }));
    engine::SilentAudio::install(engine_);
}

void GameSession::installAutoplay() {
    Autoplay::Settings settings;
    settings.goal.level = options_.level.value_or(0);
    // Without --level the bot starts from level 0 and goes on through the whole game; with --level
    // 3 the goal is that level alone. Further down, progress goes to standard output also when no
    // trace was asked for, since an empty optional differs from "-".
    settings.wholeGame = !options_.level;
    // Only a window puts adverts on screen for the bot to close.
    settings.advertsOnScreen = !options_.headless;
    // A trace on standard output carries the progress lines as its log events.
    if (options_.tracePath != "-") settings.progress = &std::cout;
    autoplay_ = std::make_unique<Autoplay>(engine_, settings);
    engine_.addFrameListener(*autoplay_);
}

void GameSession::echoLog() {
    // Messages of each level go to the trace, if there is one, but only those other than Info are
    // echoed to standard error. The listener captures this, so it has to be removed before the
    // session goes.
    logToken_ = engine_.log().addListener([this](const engine::LogMessage& message) {
        const std::string_view level = engine::toString(message.level);
        if (trace_) trace_->log(level, message.text);
        if (message.level != engine::LogLevel::Info)
            std::cerr << "citygame: " << level << ": " << message.text << std::endl;
    });
}

// May be called more than once: the destructor calls it again after a front-end or caller has. A
// token of 0 means that no listener is registered.
void GameSession::finish() {
    if (logToken_ != 0) engine_.log().removeListener(logToken_);
    logToken_ = 0;
    engine_.setEvents(nullptr);
}

// An empty scene list is refused first, since the default choice below needs a scene at index 0.
// An unknown name is answered with the list of known ones.
std::string GameSession::firstSceneName() const {
    const engine::SceneManager& scenes = engine_.scenes();
    if (scenes.sceneCount() == 0)
        throw UsageError(
            "the scene list scenes/scenes.json names no scenes: add the boot scene first");
    if (!options_.scene) return scenes.nameOf(0);
    if (scenes.buildIndexOf(*options_.scene)) return *options_.scene;
    std::string known;
    for (int i = 0; i < scenes.sceneCount(); ++i) known += (i ? ", " : "") + scenes.nameOf(i);
    throw UsageError("--scene " + *options_.scene +
                     ": there is no scene of that name (the scenes are " + known +
                     "; names are case-sensitive)");
}

void GameSession::start() {
    // Set before the load, so that code running while the first scene comes up already sees the
    // chosen level.
    if (options_.level) LevelSelection::LevelNo = *options_.level;
    const std::string scene = firstSceneName();
    try {
        engine_.scenes().loadImmediately(scene);
    } catch (const engine::ContentError& error) {
        // A broken first scene is reported like a bad argument. Scene files that fail later in the
        // run are found through contentFailure() instead.
        throw UsageError(error.what());
    }
}

bool GameSession::quitRequested() const {
    return engine_.device().quitRequested();
}

void GameSession::setMemoryMB(int megabytes) {
    device_->setMemoryMB(megabytes);
}

void GameSession::setNetworkReachable(bool reachable) {
    device_->setNetworkReachable(reachable);
}

}  // namespace app
