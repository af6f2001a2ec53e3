#include "app/DesktopRunner.h"

#include <iostream>

#include "app/GameSession.h"
#include "app/desktop/DesktopFrontEnd.h"

namespace app {

DesktopRunner::DesktopRunner(const Options& options, GameSession& session)
    : window_(std::make_unique<desktop::DesktopFrontEnd>(session.engine(), session.ui())),
      secondsLimit_(options.seconds),
      frameLimit_(options.frames),
      screenshotPath_(options.screenshotPath) {}

DesktopRunner::~DesktopRunner() = default;

int DesktopRunner::run(GameSession& session) {
    const engine::Engine& engine = session.engine();
    std::int64_t framesRun = 0;
    window_->run([&] {
        ++framesRun;
        if (session.quitRequested() || session.contentFailure()) return true;
        if (frameLimit_ && framesRun >= *frameLimit_) return true;
        return secondsLimit_ && engine.time().unscaledTimeExact() >= *secondsLimit_;
    });
    if (const auto& failure = session.contentFailure()) {
        std::cerr << "citygame: " << *failure << std::endl;
        return kExitBadInput;
    }
    if (screenshotPath_) {
        std::string error;
        if (!window_->saveScreenshot(*screenshotPath_, error)) {
            std::cerr << "citygame: cannot save the screenshot to \"" << *screenshotPath_
                      << "\": " << error << std::endl;
            return kExitFailure;
        }
    }
    return kExitDone;
}

}  // namespace app
