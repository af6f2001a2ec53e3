#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/DateTime.h"

namespace app {

// Exit statuses of the executable.
enum ExitStatus : int {
    kExitDone = 0,
    kExitFailure = 1,
    kExitBadInput = 2,  // bad arguments, an unreadable script line, a content error
};

// Wrong or missing arguments, a bad script or broken content: what was wrong and what to do.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Mode { Game, StoreDump, StoreGet, Help, Version };

// Everything the command line can say, checked and converted.
struct Options {
    Mode mode = Mode::Game;

    bool headless = false;
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<std::string> storePath;
    std::optional<std::string> scriptPath;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    double frameTime = 1.0 / 60.0;
    std::optional<int> memoryMB;
    bool offline = false;
    std::optional<engine::DateTime> clock;
    std::optional<std::string> tracePath;  // "-" is standard output
    bool autoplay = false;
    std::optional<std::string> screenshotPath;
    std::uint32_t seed = 1;
    std::optional<std::string> contentDirectory;

    std::string storeKey;  // store get
};

// The game has five story levels.
inline constexpr int kLevelCount = 5;

// The frame times a run takes (--dt), and the most frames --seconds may make of them.
inline constexpr double kShortestFrameTime = 1e-4;
inline constexpr double kLongestFrameTime = 1.0;
inline constexpr const char* kShortestFrameTimeText = "0.0001";
inline constexpr const char* kLongestFrameTimeText = "1";
inline constexpr std::int64_t kMostFrames = 1'000'000'000'000'000;

// Reads the arguments after the program name. Throws UsageError.
Options parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string helpText();

}  // namespace app
