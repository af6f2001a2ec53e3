#pragma once

#include <optional>

#include "platform/math/Vector2.h"

namespace engine {
class Engine;
}

namespace app {

// The bot's finger on the screen. A tap is the pointer pressed at a point in one frame and
// lifted there in the next, so that the UI routes it as it routes any player's press: to what
// is on top at that point, and only if it is still there when the finger comes up.
class AutoplayHand {
public:
    explicit AutoplayHand(engine::Engine& engine) : engine_(engine) {}

    // Presses; the finger comes up at the next `lift`.
    void tap(engine::Vector2 point);
    // At the start of each frame: lifts a finger pressed in the last one.
    void lift();

private:
    engine::Engine& engine_;
    std::optional<engine::Vector2> down_;
};

}  // namespace app
