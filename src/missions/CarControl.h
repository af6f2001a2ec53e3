#pragma once

#include "platform/core/Core.h"

namespace packages {
class TrafficCarMover;
}  // namespace packages

// Drives a traffic-package car from the virtual "Horizontal" and "Vertical" axes, for a car
// the scene sets up to be driven that way.
class CarControl : public engine::Behaviour {
public:
    engine::Ref<packages::TrafficCarMover> m_Car;  // on the same object, taken on waking

    void Awake() override;
    void FixedUpdate() override;

    static void describe(engine::Describe<CarControl>& d);
};
