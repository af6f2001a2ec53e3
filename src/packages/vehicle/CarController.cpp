#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/CarInputListener.h"
#include "packages/vehicle/PlayerVehicle.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace packages {
namespace {

constexpr float kKilometresPerHour = 3.6f;  // per metre per second
// Below this speed (m/s) a pull on the opposite pedal is taken as driving that way, not
// braking.
constexpr float kStandingSpeed = 0.5f;
// Traction control: the motor rests while the driven wheels' rims outrun the car by this much
// (m/s), so that a burnout does not bank spin that would push the car past its top speed.
constexpr float kWheelSpinAllowance = 2;
constexpr float kRadiansPerSecondPerRpm = 0.10471976f;
constexpr std::size_t kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

float unit(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

void CarController::Awake() {
    park();
}

void CarController::OnEnable() {
    scene().system<PlayerVehicle>().current = this;
}

void CarController::OnDisable() {
    auto& player = scene().system<PlayerVehicle>();
    if (player.current == this) player.current = nullptr;
    park();
}

void CarController::FixedUpdate() {
    if (const auto* body = GetComponent<engine::Rigidbody>())
        speed = body->velocity().magnitude() * kKilometresPerHour;
    if (engineRunning)
        drive(readControls());
    else
        park();
}

void CarController::LateUpdate() {
    poseWheelModels();
}

CarController::Controls CarController::readControls() const {
    Controls controls;
    if (engine().hasInput()) {
        const engine::Input& input = engine().input();
        controls.throttle = input.GetAxis("Vertical");
        controls.steer = input.GetAxis("Horizontal");
        controls.handBrake = input.GetButton("Jump");
    }
    // The dashboard's touch controls add to the keys while its object is active.
    if (const auto* touch = FindObjectOfType<CarInputListener>()) {
        controls.throttle += unit(touch->throttle) - std::max(0.0f, unit(touch->brake));
        controls.steer += unit(touch->steer);
    }
    controls.throttle = unit(controls.throttle);
    controls.steer = unit(controls.steer);
    return controls;
}

float CarController::forwardSpeed() const {
    const auto* body = GetComponent<engine::Rigidbody>();
    return body ? engine::Vector3::Dot(body->velocity(), transform().forward()) : 0.0f;
}

void CarController::drive(const Controls& controls) {
    const float along = forwardSpeed();
    // Pulling against the way the car rolls brakes it; from standing it drives that way.
    const bool braking = (controls.throttle < 0 && along > kStandingSpeed) ||
                         (controls.throttle > 0 && along < -kStandingSpeed);
    const float rims = std::abs(drivenWheelSpeed());
    const bool atTopSpeed = std::max(std::abs(along), rims) * kKilometresPerHour >= maximumSpeed;
    const bool spinning = rims > std::abs(along) + kWheelSpinAllowance;
    const float motor = braking || atTopSpeed || spinning || controls.handBrake
                            ? 0.0f
                            : controls.throttle * motorTorque;
    const float brake = braking ? std::abs(controls.throttle) * brakeTorque : 0.0f;
    setWheel(kFrontLeft, 0, brake);
    setWheel(kFrontRight, 0, brake);
    const float rearBrake = controls.handBrake ? brakeTorque : brake;
    setWheel(kRearLeft, motor, rearBrake);
    setWheel(kRearRight, motor, rearBrake);
    for (std::size_t front : {kFrontLeft, kFrontRight})
        if (front < wheelColliders.size() && wheelColliders[front])
            wheelColliders[front]->steerAngle = controls.steer * maximumSteerAngle;
}

float CarController::drivenWheelSpeed() const {
    float sum = 0;
    int count = 0;
    for (std::size_t rear : {kRearLeft, kRearRight}) {
        if (rear >= wheelColliders.size() || !wheelColliders[rear]) continue;
        const engine::WheelCollider& wheel = *wheelColliders[rear];
        sum += wheel.rpm() * kRadiansPerSecondPerRpm * wheel.radius;
        ++count;
    }
    return count ? sum / static_cast<float>(count) : 0.0f;
}

void CarController::park() {
    for (std::size_t i = 0; i < wheelColliders.size(); ++i) setWheel(i, 0, brakeTorque);
}

void CarController::setWheel(std::size_t index, float motor, float brake) {
    if (index >= wheelColliders.size() || !wheelColliders[index]) return;
    engine::WheelCollider& wheel = *wheelColliders[index];
    wheel.motorTorque = motor;
    wheel.brakeTorque = std::max(0.0f, brake);
}

void CarController::poseWheelModels() {
    const std::size_t count = std::min(wheelColliders.size(), wheelModels.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!wheelColliders[i] || !wheelModels[i]) continue;
        engine::Vector3 position;
        engine::Quaternion rotation;
        wheelColliders[i]->GetWorldPose(position, rotation);
        wheelModels[i]->setPositionAndRotation(position, rotation);
    }
}

void CarController::describe(engine::Describe<CarController>& d) {
    d.field("wheelColliders", &CarController::wheelColliders)
        .field("wheelModels", &CarController::wheelModels)
        .field("motorTorque", &CarController::motorTorque)
        .field("brakeTorque", &CarController::brakeTorque)
        .field("maximumSteerAngle", &CarController::maximumSteerAngle)
        .field("maximumSpeed", &CarController::maximumSpeed)
        .field("speed", &CarController::speed)
        .field("engineRunning", &CarController::engineRunning);
}

ENGINE_REGISTER_COMPONENT(CarController);

}  // namespace packages
