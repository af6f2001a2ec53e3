#pragma once

#include "platform/core/Describe.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;

// Tyre grip against slip: rises linearly to the extremum, falls to the asymptote, then stays.
// The value times stiffness times the wheel's load is the tyre force.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    float Evaluate(float slip) const;

    static void describe(Describe<WheelFrictionCurve>& d) {
        d.field("extremumSlip", &WheelFrictionCurve::extremumSlip)
            .field("extremumValue", &WheelFrictionCurve::extremumValue)
            .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
            .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
            .field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

// Suspension spring (N/m) and damper (N·s/m); targetPosition is the rest point along the
// travel, 0 fully extended to 1 fully compressed.
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;

    static void describe(Describe<JointSpring>& d) {
        d.field("spring", &JointSpring::spring)
            .field("damper", &JointSpring::damper)
            .field("targetPosition", &JointSpring::targetPosition);
    }
};

// Where a wheel touches the ground in the last step. Slips are as the friction curves read
// them: forward = (rim speed − ground speed) / speed scale, sideways = sideways ground speed /
// speed scale, with the speed scale the larger of the rolling speed and 1 m/s.
struct WheelHit {
    Vector3 point = Vector3::zero();
    Vector3 normal = Vector3::zero();
    Vector3 forwardDir = Vector3::zero();
    Vector3 sidewaysDir = Vector3::zero();
    float force = 0;  // suspension force, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

}  // namespace engine
