/*
 * Keeps the pressed point from a tap to the next lift, so the release lands exactly where the
 * press did.
 */
#include "app/AutoplayHand.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace app {

void AutoplayHand::tap(engine::Vector2 point) {
    if (!engine_.hasInput()) return;
    engine_.input().pointerDown(point.x, point.y);
    down_ = point;
}

void AutoplayHand::lift() {
    if (!down_ || !engine_.hasInput()) return;
    engine_.input().pointerUp(down_->x, down_->y);
    down_.reset();
}

}  // namespace app
