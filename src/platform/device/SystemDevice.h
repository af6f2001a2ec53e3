#pragma once

#include <optional>

#include "platform/device/Device.h"

namespace engine {

// The machine the game runs on: memory from /proc/meminfo, network from the interfaces that
// are up, addresses handed to xdg-open, the local clock from the system. Each reading can be
// overridden (the command line's --memory-mb, --offline, --clock).
class SystemDevice : public Device {
public:
    // Record: addresses are recorded and reported but no browser is started (headless runs).
    enum class Browser { Launch, Record };

    explicit SystemDevice(Diagnostics& diagnostics, Browser browser = Browser::Launch)
        : Device(diagnostics), browser_(browser) {}

    int memoryMB() const override;
    bool networkReachable() const override;
    DateTime now() const override;
    void setClock(DateTime moment) override { clock_ = moment; }
    void advance(double unscaledSeconds) override;

    // An empty value goes back to the system's reading.
    void setMemoryMB(std::optional<int> megabytes) { memoryMB_ = megabytes; }
    void setNetworkReachable(std::optional<bool> reachable) { networkReachable_ = reachable; }

protected:
    bool launch(const std::string& url) override;

private:
    Browser browser_;
    std::optional<int> memoryMB_;
    std::optional<bool> networkReachable_;
    std::optional<DateTime> clock_;  // set: the clock runs on the engine's unscaled time
};

}  // namespace engine
