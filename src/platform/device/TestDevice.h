#pragma once

#include "platform/device/Device.h"

namespace engine {

// A device whose every reading is set by the test: memory, network and a clock that moves
// only when told. Opened addresses are recorded, never launched.
class TestDevice : public Device {
public:
    static DateTime defaultClock() { return *DateTime::fromCivil(2026, 1, 1, 12, 0, 0); }

    explicit TestDevice(Diagnostics& diagnostics) : Device(diagnostics) {}

    int memoryMB() const override { return memoryMB_; }
    bool networkReachable() const override { return networkReachable_; }
    DateTime now() const override { return clock_; }
    void setClock(DateTime moment) override { clock_ = moment; }
    void advance(double unscaledSeconds) override { clock_ = clock_.addSeconds(unscaledSeconds); }

    void setMemoryMB(int megabytes) { memoryMB_ = megabytes; }
    void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }

private:
    int memoryMB_ = 4096;
    bool networkReachable_ = true;
    DateTime clock_ = defaultClock();
};

}  // namespace engine
