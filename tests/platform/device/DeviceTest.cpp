/*
 * Checks the two device classes through what they return, log and report as events. The fixture
 * supplies the diagnostics they write to, and each test creates its own device. Addresses are
 * either refused with a warning or recorded and reported. Clock, memory and network readings are
 * replaced by set values, and on the system device the measured readings can be brought back.
 */
#include <gtest/gtest.h>

#include "platform/device/SystemDevice.h"
#include "platform/device/TestDevice.h"
#include "support/CapturedLog.h"
#include "support/RecordedEvents.h"

namespace {

using engine::DateTime;
using engine::LogLevel;

class DeviceTest : public ::testing::Test {
protected:
    DeviceTest() { diagnostics_.events = &events_; }

    // Declared first because log_ is built from its log member. Members are destroyed in reverse
    // order, so log_ also goes before the log it was given.
    engine::Diagnostics diagnostics_;
    testing_support::RecordedEvents events_;
    testing_support::CapturedLog log_{diagnostics_.log};
};

TEST_F(DeviceTest, OpensOnlyWebAddresses) {
    engine::TestDevice device(diagnostics_);
    // Covers other schemes, a missing scheme, host or slash, text before the scheme, and a space
    // or line break inside the address.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://x",
        "mailto:a@b.c",
        "ftp://example.com",
        "",
        "http://",
        "https:/example.com",
        "example.com",
        "-v https://x",
        "http://a b",
        "https://x\n--help",
    };
    for (const char* url : refused) {
        // Emptied for each address, so the count of 1 below means one warning for this address,
        // quoting it in full.
        log_.clear();
        EXPECT_FALSE(device.openURL(url)) << url;
        EXPECT_EQ(log_.count(LogLevel::Warning, "\"" + std::string(url) + "\""), 1) << url;
    }
    EXPECT_TRUE(device.openedURLs().empty());
    EXPECT_TRUE(events_.lines.empty());

    // The scheme may be in capitals, and the address is recorded exactly as given, query and
    // escapes included.
    EXPECT_TRUE(device.openURL("https://example.com/privacy"));
    EXPECT_TRUE(device.openURL("HTTP://example.com/store?id=1&x=%20"));
    EXPECT_EQ(device.openedURLs(),
              (std::vector<std::string>{"https://example.com/privacy",
                                        "HTTP://example.com/store?id=1&x=%20"}));
    EXPECT_EQ(events_.lines, (std::vector<std::string>{"url https://example.com/privacy",
                                                       "url HTTP://example.com/store?id=1&x=%20"}));
}

TEST_F(DeviceTest, HeadlessSystemDeviceRecordsAddressesWithoutLaunching) {
    // In this mode an accepted address is only noted, so the test can run without a browser. The
    // refused one leaves neither a record nor an event.
    engine::SystemDevice device(diagnostics_, engine::SystemDevice::Browser::Record);
    EXPECT_TRUE(device.openURL("https://example.com/more"));
    EXPECT_FALSE(device.openURL("file:///tmp/x"));
    EXPECT_EQ(device.openedURLs(), std::vector<std::string>{"https://example.com/more"});
    EXPECT_EQ(events_.lines, std::vector<std::string>{"url https://example.com/more"});
}

TEST_F(DeviceTest, QuitIsRequestedAndReported) {
    engine::TestDevice device(diagnostics_);
    EXPECT_FALSE(device.quitRequested());
    // The call returns and leaves a request to be read, so the program itself decides when to
    // stop.
    device.quit();
    EXPECT_TRUE(device.quitRequested());
    EXPECT_EQ(events_.lines, std::vector<std::string>{"quit"});
}

TEST_F(DeviceTest, TestDeviceClockMovesOnlyWhenAdvanced) {
    engine::TestDevice device(diagnostics_);
    const DateTime start = device.now();
    EXPECT_EQ(device.now(), start);
    device.advance(1.5);
    device.advance(0.5);
    EXPECT_EQ(device.now().secondsSince(start), 2.0);

    const DateTime claim = *DateTime::parseIso8601("2026-12-23T05:04:09");
    device.setClock(claim);
    // 86399 seconds is a day less one second: 5:04:09 becomes 5:04:08 on the next day.
    device.advance(86399);
    EXPECT_EQ(device.formatGeneral(device.now()), "12/24/2026 5:04:08 AM");
    EXPECT_EQ(device.parseGeneral("12/24/2026 5:04:08 AM"), device.now());
}

TEST_F(DeviceTest, TestDeviceReadingsAreSettable) {
    engine::TestDevice device(diagnostics_);
    device.setMemoryMB(2050);
    device.setNetworkReachable(false);
    EXPECT_EQ(device.memoryMB(), 2050);
    EXPECT_FALSE(device.networkReachable());
}

TEST_F(DeviceTest, SystemClockCanBeSetAndThenRunsOnEngineTime) {
    engine::SystemDevice device(diagnostics_, engine::SystemDevice::Browser::Record);
    // The system clock moves by itself and lies well inside the representable range.
    EXPECT_GT(device.now().year(), 2000);

    // Once set, the clock stands still between calls to advance, which is why the exact comparison
    // below can hold.
    const DateTime set = *DateTime::parseIso8601("2026-12-23T05:04:09");
    device.setClock(set);
    EXPECT_EQ(device.now(), set);
    device.advance(1.0 / 60.0);
    device.advance(59.0 / 60.0);
    // The two steps add up to one second, but a sixtieth is not a whole number of microseconds, so
    // a tiny rounding error is allowed.
    EXPECT_NEAR(device.now().secondsSince(set), 1.0, 1e-6);
}

TEST_F(DeviceTest, SystemReadingsCanBeOverriddenAndRestored) {
    engine::SystemDevice device(diagnostics_, engine::SystemDevice::Browser::Record);
    const int measured = device.memoryMB();
    EXPECT_GT(measured, 0);  // this machine has a /proc/meminfo
    const bool reachable = device.networkReachable();

    device.setMemoryMB(1024);
    // The opposite of the measured value is set, so the override shows whether or not this machine
    // has a network.
    device.setNetworkReachable(!reachable);
    EXPECT_EQ(device.memoryMB(), 1024);
    EXPECT_EQ(device.networkReachable(), !reachable);

    // An empty optional lifts the override, and the device reports the machine's own readings
    // again.
    device.setMemoryMB(std::nullopt);
    device.setNetworkReachable(std::nullopt);
    EXPECT_EQ(device.memoryMB(), measured);
    EXPECT_EQ(device.networkReachable(), reachable);
}

}  // namespace
