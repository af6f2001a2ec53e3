/*
 * Keeps one smoothed value between frames and moves it toward the raw direction that the caller
 * passes to step.
 */
#include "platform/input/KeyAxis.h"

#include "platform/math/Mathf.h"

namespace engine {

KeyAxis::KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                 KeyCode altPositive)
    : name_(std::move(name)),
      negative_(negative),
      positive_(positive),
      altNegative_(altNegative),
      altPositive_(altPositive) {}

void KeyAxis::step(float raw, float unscaledDeltaTime) {
    if (raw == 0.0f) {
        value_ = Mathf::MoveTowards(value_, 0.0f, kGravity * unscaledDeltaTime);
        return;
    }
    // Snap: reversing starts from 0, not from the far side.
    if (value_ != 0.0f && Mathf::Sign(value_) != Mathf::Sign(raw)) value_ = 0.0f;
    // At 60 frames per second each step is 3 / 60 = 0.05, so 0 reaches 1 in 20 frames.
    value_ = Mathf::MoveTowards(value_, raw, kSensitivity * unscaledDeltaTime);
}

}  // namespace engine
