#include "packages/vehicle/CarChaseCamera.h"

#include <cmath>

#include "packages/vehicle/CarController.h"
#include "packages/vehicle/PlayerVehicle.h"
#include "platform/math/Mathf.h"

namespace packages {
namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

// The way the car points on the ground plane, whatever its pitch and roll.
float headingOf(const engine::Transform& car) {
    const engine::Vector3 forward = car.forward();
    return std::atan2(forward.x, forward.z) * kDegreesPerRadian;
}

}  // namespace

void CarChaseCamera::Awake() {
    player_ = &scene().system<PlayerVehicle>();
}

void CarChaseCamera::LateUpdate() {
    CarController* car = player_->current.get();
    if (!car) return;
    const engine::Transform& carFrame = car->transform();
    const float target = headingOf(carFrame);
    // A newly driven car is picked up where it points, not swung to from the last one.
    if (followed_ != car) {
        followed_ = car;
        heading_ = target;
        headingVelocity_ = 0;
    }
    heading_ = engine::Mathf::SmoothDampAngle(heading_, target, headingVelocity_, headingLag,
                                              engine().time().deltaTime());
    transform().setPositionAndRotation(carFrame.position(),
                                       engine::Quaternion::Euler(0, heading_, 0));
}

void CarChaseCamera::describe(engine::Describe<CarChaseCamera>& d) {
    d.field("headingLag", &CarChaseCamera::headingLag);
}

ENGINE_REGISTER_COMPONENT(CarChaseCamera);

}  // namespace packages
