#pragma once

namespace app {

class GameSession;

// What shows a running session and decides when it ends: the headless runner, which steps
// fixed frames as fast as it can, or the desktop runner, which draws each frame in a window.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Runs the started session to its end; returns the exit status.
    virtual int run(GameSession& session) = 0;
};

}  // namespace app
