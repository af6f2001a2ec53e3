#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FrontEnd.h"

namespace app {

namespace desktop {
class DesktopFrontEnd;
}

class GameSession;

// Runs the session in a window on real time until the player closes it, the game or the
// script quits, or the --seconds / --frames limit passes. With --screenshot it captures
// instead: frames of --dt as fast as the machine goes, so that the picture shows exactly the
// moment asked for however slow drawing is, with only the last frame drawn, and saved.
class DesktopRunner : public FrontEnd {
public:
    // Opens the window: after the session's services, before its first scene loads.
    DesktopRunner(const Options& options, GameSession& session);
    ~DesktopRunner() override;

    int run(GameSession& session) override;

private:
    bool finished(GameSession& session, std::int64_t framesRun) const;
    int play(GameSession& session);
    int capture(GameSession& session);

    std::unique_ptr<desktop::DesktopFrontEnd> window_;
    float frameTime_;
    std::optional<double> secondsLimit_;
    std::optional<std::int64_t> frameLimit_;
    std::optional<std::string> screenshotPath_;
};

}  // namespace app
