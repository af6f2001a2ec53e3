#pragma once

#include <cstdint>
#include <optional>

#include "app/CommandLine.h"
#include "app/FrontEnd.h"

namespace app {

// Runs frames of a fixed unscaled length as fast as the machine allows, until the frame or
// time limit, a quit (by the script or the game), or a scene file that fails to load.
class HeadlessRunner : public FrontEnd {
public:
    explicit HeadlessRunner(const Options& options);

    int run(GameSession& session) override;

    // The frames a run of this many seconds takes: the first frame whose end reaches them.
    static std::int64_t framesFor(double seconds, double frameTime);

private:
    float frameTime_;
    std::optional<std::int64_t> frameLimit_;
};

}  // namespace app
