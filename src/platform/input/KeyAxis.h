#pragma once

#include <string>

#include "platform/input/KeyCode.h"

namespace engine {

// A virtual axis driven by two pairs of keys, smoothed so that a key steers like a stick:
// toward the raw value at `sensitivity` per second, back to 0 at `gravity` per second,
// jumping to 0 first when the direction reverses.
class KeyAxis {
public:
    KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
            KeyCode altPositive);

    const std::string& name() const { return name_; }
    KeyCode negative() const { return negative_; }
    KeyCode positive() const { return positive_; }
    KeyCode altNegative() const { return altNegative_; }
    KeyCode altPositive() const { return altPositive_; }

    float value() const { return value_; }
    // Moves the smoothed value one frame toward raw (-1, 0 or +1).
    void step(float raw, float unscaledDeltaTime);

    static constexpr float kSensitivity = 3.0f;
    static constexpr float kGravity = 3.0f;

private:
    std::string name_;
    KeyCode negative_, positive_, altNegative_, altPositive_;
    float value_ = 0.0f;
};

}  // namespace engine
