#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/device/SystemDevice.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first on PATH that writes the address it was given to a file.
class SystemDeviceLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path launcher = folder_ / "xdg-open";
        std::ofstream(launcher) << "#!/bin/sh\nprintf '%s' \"$1\" > \""
                                << (folder_ / "opened").string() << ".part\" && mv \""
                                << (folder_ / "opened").string() << ".part\" \""
                                << (folder_ / "opened").string() << "\"\n";
        chmod(launcher.c_str(), 0755);
        previousPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (folder_.string() + ":" + previousPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", previousPath_.c_str(), 1); }

    // The launcher runs detached; give it a moment to write.
    std::string waitForOpened() {
        const fs::path opened = folder_ / "opened";
        for (int attempt = 0; attempt < 500 && !fs::exists(opened); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream file(opened);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    testing_support::ScratchFolder scratch_{"launch"};
    fs::path folder_ = scratch_.path();
    std::string previousPath_;
    engine::Diagnostics diagnostics_;
};

TEST_F(SystemDeviceLaunchTest, HandsTheAddressToXdgOpenUntouched) {
    engine::SystemDevice device(diagnostics_);
    // Shell syntax in the address must reach the launcher as text, never run.
    const std::string url =
        "https://example.com/a?b=1&c=$(touch${IFS}" + folder_.string() + "/ran)";
    EXPECT_TRUE(device.openURL(url));
    EXPECT_EQ(waitForOpened(), url);
    EXPECT_FALSE(fs::exists(folder_ / "ran"));
}

}  // namespace
