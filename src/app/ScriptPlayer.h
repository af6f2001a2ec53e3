#pragma once

#include <cstddef>
#include <vector>

#include "app/Script.h"
#include "platform/core/Engine.h"

namespace app {

// The device settings a script may change that the device interface does not offer.
class DeviceOverrides {
public:
    virtual ~DeviceOverrides() = default;
    virtual void setMemoryMB(int megabytes) = 0;
    virtual void setNetworkReachable(bool reachable) = 0;
};

// Plays a script: at the start of each frame, before the input service and the frame's
// updates, it runs every command whose time has come. Register it with the engine after the
// device clock and before the input service, so that fed keys count for this frame and a
// clock set by the script runs on from the next frame.
//
// A command that finds nothing to act on writes a warning to the log (and so to the trace)
// and the run goes on.
class ScriptPlayer : public engine::FrameListener {
public:
    ScriptPlayer(engine::Engine& engine, DeviceOverrides& device,
                 std::vector<ScriptCommand> commands);

    void beginFrame(float unscaledDeltaTime) override;

    // Every command has run.
    bool finished() const { return next_ >= commands_.size(); }

    // Runs one command now.
    void run(const ScriptCommand& command);

private:
    void warn(const ScriptCommand& command, const std::string& problem);
    std::string call(const ScriptCommand& command);
    std::string place(const ScriptCommand& command);
    std::string print(const ScriptCommand& command);
    void device(const ScriptCommand& command);
    void input(const ScriptCommand& command);

    engine::Engine& engine_;
    DeviceOverrides& device_;
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace app
