#pragma once

#include "platform/core/Core.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

class Skidmarks;

// Drops a mark section under its wheel in every physics step in which the wheel slides
// sideways by more than startSlipValue, chained to the section of the step before.
class WheelSkidmarks : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> skidCaller;  // the vehicle root whose body gives the velocity
    float startSlipValue = 0.4f;
    engine::Ref<Skidmarks> skidmarks;
    int lastSkidmark = -1;
    engine::Ref<engine::WheelCollider> wheel_col;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    static void describe(engine::Describe<WheelSkidmarks>& d);

private:
    engine::Ref<engine::Rigidbody> callerBody_;
};
