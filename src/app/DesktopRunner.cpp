/*
 * Drives a running session through a window, in one of two ways. Without a screenshot path the
 * window's own loop runs and asks a callback when to stop; with one, this code steps frames of a
 * fixed length itself and then saves the picture. Both share the same test for a quit, a failed
 * scene file or the frame limit. A content failure is reported once at the end and outranks
 * whatever status the chosen way returned.
 */
#include "app/DesktopRunner.h"

#include <functional>
#include <iostream>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/DesktopFrontEnd.h"

namespace app {

// The window is built on the session's engine and UI, so the session has to be fully constructed
// first.
DesktopRunner::DesktopRunner(const Options& options, GameSession& session)
    : window_(std::make_unique<desktop::DesktopFrontEnd>(session.engine(), session.ui())),
      frameTime_(static_cast<float>(options.frameTime)),
      secondsLimit_(options.seconds),
      frameLimit_(options.frames),
      screenshotPath_(options.screenshotPath) {}

// Defined here because unique_ptr needs the complete DesktopFrontEnd to delete it, and the header
// only declares that class.
DesktopRunner::~DesktopRunner() = default;

int DesktopRunner::run(GameSession& session) {
    const int status = screenshotPath_ ? capture(session) : play(session);
    if (const auto& failure = session.contentFailure()) {
        std::cerr << "citygame: " << *failure << std::endl;
        return kExitBadInput;
    }
    return status;
}

// Takes the count as an argument so that callers can ask about the frame in progress as well as
// about those completed.
bool DesktopRunner::finished(GameSession& session, std::int64_t framesRun) const {
    if (session.quitRequested() || session.contentFailure()) return true;
    return frameLimit_ && framesRun >= *frameLimit_;
}

int DesktopRunner::play(GameSession& session) {
    const engine::Engine& engine = session.engine();
    std::int64_t framesRun = 0;
    window_->run([&] {
        // The count rises before the test, so with a limit of 3 the third call returns true.
        if (finished(session, ++framesRun)) return true;
        return secondsLimit_ && engine.time().unscaledTimeExact() >= *secondsLimit_;
    });
    return kExitDone;
}

int DesktopRunner::capture(GameSession& session) {
    std::int64_t framesRun = 0;
    std::optional<std::int64_t> limit = frameLimit_;
    // A limit in seconds takes the place of a limit in frames; from here on the capture counts
    // frames alone.
    if (secondsLimit_) limit = HeadlessRunner::framesFor(*secondsLimit_, frameTime_);
    // Only the frame the capture stops at is drawn: the last one the limit allows, or the one
    // in which the game or the script asks to quit.
    const std::function<bool()> lastFrame = [&] {
        // While a frame advances, framesRun does not yet include it, hence the + 1: with a limit
        // of 3, the third frame sees 2 + 1 >= 3 and is drawn.
        return (limit && framesRun + 1 >= *limit) || finished(session, framesRun + 1);
    };
    // The limits are tested before pumpEvents, so no more events are pumped once the last frame is
    // done. A limit of 0 runs no frame at all.
    while (!finished(session, framesRun) && (!limit || framesRun < *limit) &&
           window_->pumpEvents()) {
        window_->advance(frameTime_, lastFrame);
        ++framesRun;
    }
    std::string error;
    if (!window_->saveScreenshot(*screenshotPath_, error)) {
        std::cerr << "citygame: cannot save the screenshot to \"" << *screenshotPath_
                  << "\": " << error << std::endl;
        return kExitFailure;
    }
    return kExitDone;
}

}  // namespace app
