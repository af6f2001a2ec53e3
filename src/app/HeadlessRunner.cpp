/*
 * Steps the engine with one fixed frame time until a limit, a quit or a failed scene file ends the
 * run. A limit in seconds is turned into a frame count once, at construction, so the loop only
 * counts.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <iostream>

#include "app/GameSession.h"

namespace app {

HeadlessRunner::HeadlessRunner(const Options& options)
    : frameTime_(static_cast<float>(options.frameTime)), frameLimit_(options.frames) {
    // Divides by the option's double, not by the rounded float in frameTime_. A limit in seconds
    // replaces one in frames.
    if (options.seconds) frameLimit_ = framesFor(*options.seconds, options.frameTime);
}

// Rounds up, so a part of a frame costs a whole one: 0.05 s of 0.02 s frames is 2.5 and gives 3.
// The small subtraction absorbs rounding errors in the quotient.
std::int64_t HeadlessRunner::framesFor(double seconds, double frameTime) {
    // Counted in the numbers as given, so that 1 s of 1/60 s frames is 60 frames, not 61.
    return static_cast<std::int64_t>(std::ceil(seconds / frameTime - 1e-9));
}

int HeadlessRunner::run(GameSession& session) {
    engine::Engine& engine = session.engine();
    for (std::int64_t framesRun = 0; !frameLimit_ || framesRun < *frameLimit_; ++framesRun) {
        // Tested before the next frame, so the frame in which the quit was asked for is still
        // completed.
        if (session.quitRequested()) break;
        engine.frame(frameTime_);
        // Tested right after the frame, so a scene that fails in the very last one still gives the
        // error status.
        if (const auto& failure = session.contentFailure()) {
            std::cerr << "citygame: " << *failure << std::endl;
            return kExitBadInput;
        }
    }
    return kExitDone;
}

}  // namespace app
