#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "packages/vehicle/CarInputListener.h"
#include "packages/vehicle/PlayerVehicle.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace packages {
namespace {

constexpr float kKilometresPerHour = 3.6f;  // per metre per second
constexpr float kDegreesPerRadian = 57.2957795f;
// Below this speed (m/s) a pull on the opposite pedal is taken as driving that way, not
// braking.
constexpr float kStandingSpeed = 0.5f;
// Traction control: a driven wheel rests while its rim outruns the road by this much (m/s),
// so that a burnout does not bank spin that would push the car past its top speed.
constexpr float kWheelSpinAllowance = 2;
constexpr float kRadiansPerSecondPerRpm = 0.10471976f;
// Steering eases from straight to full lock in a quarter of a second, as a driver's hands do,
// so that a touch button (all or nothing) does not throw the car.
constexpr float kSteerPerSecond = 4;
// Brakes stay this far below the tyre's grip at its load, on the stable side of its peak.
constexpr float kBrakeGripShare = 0.8f;
constexpr std::size_t kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

float unit(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

void CarController::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    player_ = &scene().system<PlayerVehicle>();
    park();
}

void CarController::Start() {
    if (body_) body_->setCenterOfMass(centerOfMass);
}

void CarController::OnEnable() {
    player_->current = this;
    // Whoever gets in finds the engine running.
    engineRunning = true;
    steerInput_ = 0;
    showDriverControls(true);
}

void CarController::OnDisable() {
    if (player_->current == this) player_->current = nullptr;
    showDriverControls(false);
    park();
}

void CarController::showDriverControls(bool on) {
    for (const auto& control : driverControls)
        if (control) control->SetActive(on);
}

void CarController::FixedUpdate() {
    if (body_) speed = body_->velocity().magnitude() * kKilometresPerHour;
    if (engineRunning)
        drive(readControls());
    else
        park();
    holdLevel();
}

void CarController::LateUpdate() {
    poseWheelModels();
}

// Keys and axes drive the car; a dashboard pedal or steering button decides its own control
// while it is held.
CarController::Controls CarController::readControls() const {
    Controls controls;
    if (engine().hasInput()) {
        const engine::Input& input = engine().input();
        controls.throttle = input.GetAxis("Vertical");
        controls.steer = input.GetAxis("Horizontal");
        controls.handBrake = input.GetButton("Jump");
    }
    if (const CarInputListener* touch = player_->touchInput.get()) {
        const float pedals = unit(touch->throttle) - std::max(0.0f, unit(touch->brake));
        if (touch->throttle != 0 || touch->brake != 0) controls.throttle = pedals;
        if (touch->steer != 0) controls.steer = touch->steer;
    }
    controls.throttle = unit(controls.throttle);
    controls.steer = unit(controls.steer);
    return controls;
}

float CarController::forwardSpeed() const {
    return body_ ? engine::Vector3::Dot(body_->velocity(), transform().forward()) : 0.0f;
}

void CarController::drive(const Controls& controls) {
    const float along = forwardSpeed();
    // Pulling against the way the car rolls brakes it; from standing it drives that way.
    const bool braking = (controls.throttle < 0 && along > kStandingSpeed) ||
                         (controls.throttle > 0 && along < -kStandingSpeed);
    const bool atTopSpeed = std::abs(along) * kKilometresPerHour >= maximumSpeed;
    const float motor =
        braking || atTopSpeed || controls.handBrake ? 0.0f : controls.throttle * motorTorque;
    const float brake = braking ? std::abs(controls.throttle) * brakeTorque : 0.0f;
    setWheel(kFrontLeft, 0, unlockedBrake(kFrontLeft, brake));
    setWheel(kFrontRight, 0, unlockedBrake(kFrontRight, brake));
    // The hand brake locks the rear wheels on purpose.
    for (std::size_t rear : {kRearLeft, kRearRight})
        setWheel(rear, canDrive(rear, along) ? motor : 0,
                 controls.handBrake ? brakeTorque : unlockedBrake(rear, brake));
    steer(controls.steer);
}

void CarController::steer(float steer) {
    const float step = kSteerPerSecond * engine().time().deltaTime();
    steerInput_ = engine::Mathf::MoveTowards(steerInput_, steer, step);
    // The lock whose circle at this speed asks for the cornering acceleration: tan a = L a / v².
    const float along = forwardSpeed();
    const float wheelbase = wheelbaseLength();
    const float lock = wheelbase > 0 && along * along > 0
                           ? std::atan(wheelbase * maximumCorneringAcceleration / (along * along)) *
                                 kDegreesPerRadian
                           : maximumSteerAngle;
    const float angle = steerInput_ * std::min(maximumSteerAngle, lock);
    for (std::size_t front : {kFrontLeft, kFrontRight})
        if (front < wheelColliders.size() && wheelColliders[front])
            wheelColliders[front]->steerAngle = angle;
}

// Anti-roll bars: the more compressed wheel of an axle pulls its partner down, so that
// cornering leans the body less. A bar acts only while both its wheels stand on the ground.
void CarController::holdLevel() {
    if (!body_ || wheelColliders.size() <= kRearRight) return;
    const engine::Vector3 up = transform().up();
    for (auto [left, right] :
         {std::pair{kFrontLeft, kFrontRight}, std::pair{kRearLeft, kRearRight}}) {
        const engine::WheelCollider* leftWheel = wheelColliders[left].get();
        const engine::WheelCollider* rightWheel = wheelColliders[right].get();
        if (!leftWheel || !rightWheel || !leftWheel->isGrounded() || !rightWheel->isGrounded())
            continue;
        const float force = (extension(*leftWheel) - extension(*rightWheel)) * antiRoll;
        body_->AddForceAtPosition(up * -force, leftWheel->transform().position());
        body_->AddForceAtPosition(up * force, rightWheel->transform().position());
    }
}

float CarController::wheelbaseLength() const {
    if (wheelColliders.size() <= kRearLeft || !wheelColliders[kFrontLeft] ||
        !wheelColliders[kRearLeft])
        return 0;
    return engine::Vector3::Distance(wheelColliders[kFrontLeft]->transform().position(),
                                     wheelColliders[kRearLeft]->transform().position());
}

float CarController::extension(const engine::WheelCollider& wheel) const {
    engine::WheelHit hit;
    if (!wheel.GetGroundHit(hit) || wheel.suspensionDistance <= 0) return 1;
    const engine::Vector3 top = wheel.transform().TransformPoint(wheel.center);
    const float length = engine::Vector3::Dot(top - hit.point, transform().up()) - wheel.radius;
    return std::clamp(length / wheel.suspensionDistance, 0.0f, 1.0f);
}

float CarController::unlockedBrake(std::size_t index, float brake) const {
    if (brake <= 0 || index >= wheelColliders.size() || !wheelColliders[index]) return brake;
    const engine::WheelCollider& wheel = *wheelColliders[index];
    engine::WheelHit hit;
    if (!wheel.GetGroundHit(hit)) return brake;
    const engine::WheelFrictionCurve& grip = wheel.forwardFriction;
    const float limit =
        kBrakeGripShare * grip.extremumValue * grip.stiffness * hit.force * wheel.radius;
    return std::min(brake, limit);
}

bool CarController::canDrive(std::size_t index, float groundSpeed) const {
    if (index >= wheelColliders.size() || !wheelColliders[index]) return false;
    const engine::WheelCollider& wheel = *wheelColliders[index];
    const float rim = wheel.rpm() * kRadiansPerSecondPerRpm * wheel.radius;
    return wheel.isGrounded() && std::abs(rim) <= std::abs(groundSpeed) + kWheelSpinAllowance;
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
        .field("driverControls", &CarController::driverControls)
        .field("motorTorque", &CarController::motorTorque)
        .field("brakeTorque", &CarController::brakeTorque)
        .field("maximumSteerAngle", &CarController::maximumSteerAngle)
        .field("maximumCorneringAcceleration", &CarController::maximumCorneringAcceleration)
        .field("antiRoll", &CarController::antiRoll)
        .field("centerOfMass", &CarController::centerOfMass)
        .field("maximumSpeed", &CarController::maximumSpeed)
        .field("speed", &CarController::speed)
        .field("engineRunning", &CarController::engineRunning);
}

ENGINE_REGISTER_COMPONENT(CarController);

}  // namespace packages
