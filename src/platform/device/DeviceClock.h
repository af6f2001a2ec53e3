#pragma once

#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace engine {

// Moves the device's clock on with the unscaled frame time (it only moves when told once a
// run has set it).
class DeviceClock : public FrameListener {
public:
    explicit DeviceClock(Device& device) : device_(device) {}
    void beginFrame(float unscaledDeltaTime) override { device_.advance(unscaledDeltaTime); }

private:
    Device& device_;
};

}  // namespace engine
