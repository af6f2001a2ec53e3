#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/device/DateTime.h"

namespace engine {

// The device and operating system as the game sees them: memory, network, the system browser,
// quitting, and the local clock with the culture's date-and-time text (en-US).
class Device {
public:
    explicit Device(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    virtual int memoryMB() const = 0;
    virtual bool networkReachable() const = 0;

    // The local wall clock.
    virtual DateTime now() const = 0;
    // From now on the clock runs on from this instant, moved only by advance().
    virtual void setClock(DateTime moment) = 0;
    // Unscaled time that passed in the engine (a frame's unscaled delta).
    virtual void advance(double unscaledSeconds) = 0;

    // Opens an http:// or https:// address in the system browser. Anything else (file:,
    // javascript:, an empty or malformed address) is refused with a warning naming it, and
    // false is returned. Every accepted address is reported and kept in openedURLs().
    bool openURL(std::string_view url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    void quit();
    bool quitRequested() const { return quitRequested_; }

    // The general date-and-time text of the device's culture, en-US: "12/23/2026 5:04:09 AM".
    std::string formatGeneral(const DateTime& moment) const;
    std::optional<DateTime> parseGeneral(std::string_view text) const;

protected:
    // Hands an accepted address to the system; false when that failed. By default nothing is
    // launched: the address is only recorded.
    virtual bool launch(const std::string& url);

    Diagnostics& diagnostics_;

private:
    std::vector<std::string> openedURLs_;
    bool quitRequested_ = false;
};

}  // namespace engine
