#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/SceneCatalog.h"
#include "app/ScriptPlayer.h"
#include "app/TraceWriter.h"
#include "platform/core/Engine.h"

namespace engine {
class DeviceClock;
class SystemDevice;
class UiSystem;
}  // namespace engine

namespace app {

// One run of the game as the command line asks for it: the engine with its services (the
// saved store, the device with its overrides, adverts, audio, input), the scenes of the
// content folder, the script, the event trace and the log echoed to standard error. A
// front-end (headless or desktop) runs its frames.
class GameSession : public DeviceOverrides {
public:
    // Reads the script and the scene list and opens the trace. Throws UsageError.
    explicit GameSession(const Options& options);
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return engine_; }
    engine::UiSystem& ui() { return *ui_; }
    const Autoplay* autoplay() const { return autoplay_.get(); }

    // Sets the level index and loads the first scene. Throws UsageError for an unknown or
    // broken scene.
    void start();

    // The game or the script asked to quit.
    bool quitRequested() const;
    // The first scene file that failed to load during the run.
    const std::optional<std::string>& contentFailure() const { return catalog_.failure(); }

    // Detaches the trace and the log echo: what the engine does as it shuts down is no part
    // of the run.
    void finish();

    // The script's device settings, on the system device.
    void setMemoryMB(int megabytes) override;
    void setNetworkReachable(bool reachable) override;

private:
    void openTrace(const std::string& path);
    void installServices();
    void installAutoplay();
    void echoLog();
    std::string firstSceneName() const;

    Options options_;
    std::ofstream traceFile_;
    std::unique_ptr<TraceWriter> trace_;  // outlives the engine, which reports to it
    SceneCatalog catalog_;                // outlives the engine, whose scenes report to it
    engine::Engine engine_;
    engine::SystemDevice* device_ = nullptr;
    std::unique_ptr<engine::DeviceClock> clock_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<Autoplay> autoplay_;  // with --autoplay
    std::unique_ptr<engine::UiSystem> ui_;
    int logToken_ = 0;
};

}  // namespace app
