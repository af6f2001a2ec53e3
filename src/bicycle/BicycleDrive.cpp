#include "bicycle/BicycleDrive.h"

#include <cmath>

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A top speed over the current speed, kept to 1..1.5. Standing still the ratio is infinite
// and clamps to 1.5; a zero top speed at a standstill (0 / 0) counts as standing still too.
float speedRatio(float top, float speed) {
    const float ratio = top / speed;
    return std::isnan(ratio) ? 1.5f : Mathf::Clamp(ratio, 1.0f, 1.5f);
}

float degreesSine(float degrees) {
    return std::sin(degrees * Mathf::Deg2Rad);
}
float degreesCosine(float degrees) {
    return std::cos(degrees * Mathf::Deg2Rad);
}

}  // namespace

BicycleDrive::BicycleDrive(BicycleController& bicycle, const BicycleController::StepValues& step)
    : bicycle_(bicycle), step_(step), frame_(bicycle.transform()) {}

void BicycleDrive::steerFrontWheel() {
    BicycleController& b = bicycle_;
    const float heading = step_.yaw +
                          b.customSteerAxis * b.steering.steerAngle.Evaluate(step_.speed) +
                          b.oscillationSteerEffect;
    b.fPhysicsWheel->transform().setRotation(Quaternion::Euler(step_.pitch, heading, 0.0f));
    b.fPhysicsWheelConfigJoint->axis = Vector3::right();
}

void BicycleDrive::easeTopSpeed() {
    BicycleController& b = bicycle_;
    const float target = b.sprint ? b.drive.topSpeed : b.drive.topSpeed * b.drive.relaxedSpeed;
    b.currentTopSpeed = Mathf::Lerp(b.currentTopSpeed, target, step_.dt);
}

// Also in the air and while hopping, so that the rear wheel spins up when pedalled off the ground.
void BicycleDrive::driveRearWheel() {
    BicycleController& b = bicycle_;
    if (step_.speed < b.currentTopSpeed && b.rawCustomAccelerationAxis > 0)
        b.rWheelRb->AddTorque(frame_.right() * b.drive.torque * b.customAccelerationAxis);
}

void BicycleDrive::pushForward() {
    BicycleController& b = bicycle_;
    if (step_.speed < b.currentTopSpeed && b.rawCustomAccelerationAxis > 0 && onTheGround())
        b.rb->AddForce(frame_.forward() *
                       b.drive.accelerationCurve.Evaluate(b.customAccelerationAxis));
}

void BicycleDrive::pushBackward() {
    BicycleController& b = bicycle_;
    if (step_.speed < b.drive.reversingSpeed && b.rawCustomAccelerationAxis < 0 && onTheGround())
        b.rb->AddForce(-frame_.forward() *
                       b.drive.accelerationCurve.Evaluate(b.customAccelerationAxis) * 0.5f);
}

void BicycleDrive::brake() {
    BicycleController& b = bicycle_;
    const Vector3 local = frame_.InverseTransformDirection(b.rb->velocity());
    b.isReversing = local.z < 0;
    if (b.rawCustomAccelerationAxis < 0 && local.z >= 0 && onTheGround())
        b.rb->AddForce(-frame_.forward() *
                       b.drive.accelerationCurve.Evaluate(b.customAccelerationAxis) * 2.0f);
}

// A frame without a box keeps its configured centre of mass in stunt mode too.
void BicycleDrive::placeCenterOfMass(const engine::BoxCollider* frameBox) {
    BicycleController& b = bicycle_;
    b.rb->setCenterOfMass(b.stuntMode && frameBox ? frameBox->center : b.drive.centerOfMassOffset);
}

float BicycleDrive::steerVisual() const {
    const BicycleController& b = bicycle_;
    return b.customSteerAxis * b.steering.steerAngle.Evaluate(step_.speed) +
           5.0f * b.oscillationSteerEffect;
}

void BicycleDrive::poseHandlebarAndFork() {
    BicycleController& b = bicycle_;
    const float steer = steerVisual();
    b.cycleGeometry.handles->transform().setLocalRotation(Quaternion::Euler(0.0f, steer, 0.0f) *
                                                          b.initialHandlesRotation);
    b.cycleGeometry.lowerFork->transform().setLocalRotation(
        Quaternion::Euler(0.0f, steer, -b.customSteerAxis * b.steering.axisAngle) *
        b.initialLowerForkLocalRotaion);
}

// The assembly holds only steering and fork tilt, the tilt shared over the world x and z axes
// by the heading; the rim inside it takes the rear wheel's full rotation (heading and spin).
void BicycleDrive::poseFrontWheel() {
    BicycleController& b = bicycle_;
    b.xQuat = degreesSine(step_.yaw);
    b.zQuat = degreesCosine(step_.yaw);
    const float tilt = b.customSteerAxis * (-b.steering.axisAngle);
    engine::Transform& assembly = b.cycleGeometry.fWheelVisual->transform();
    assembly.setRotation(Quaternion::Euler(b.xQuat * tilt, steerVisual(), b.zQuat * tilt));
    assembly.GetChild(0)->setLocalRotation(b.cycleGeometry.RWheel->transform().rotation());
}

// The look of pedalling comes from the rear wheel's real turn; the crank only ever turns
// forwards while pedalling and settles at its resting angle otherwise.
void BicycleDrive::pedal() {
    BicycleController& b = bicycle_;
    b.crankCurrentQuat = b.cycleGeometry.RWheel->transform().eulerAngles().x;
    if (b.customAccelerationAxis > 0 && onTheGround()) {
        const float turned = Mathf::DeltaAngle(b.crankCurrentQuat, b.crankLastQuat);
        b.crankSpeed = std::fmod(
            b.crankSpeed + std::sqrt(b.customAccelerationAxis *
                                     Mathf::Abs(turned * b.pedalAdjustments.pedalingSpeed)),
            360.0f);
    } else {
        const float whole = Mathf::Floor(b.crankSpeed);
        if (whole > b.restingCrank)
            b.crankSpeed = b.crankSpeed - 6.0f;
        else if (whole < b.restingCrank)
            b.crankSpeed = Mathf::Lerp(b.crankSpeed, b.restingCrank, 5.0f * step_.dt);
    }
    b.crankLastQuat = b.crankCurrentQuat;
    engine::Transform& crank = b.cycleGeometry.crank->transform();
    crank.setLocalRotation(Quaternion::Euler(b.crankSpeed, 0.0f, 0.0f));
    placePedals();
    if (engine::GameObject* gear = b.cycleGeometry.fGear.get())
        gear->transform().setRotation(crank.rotation());
    if (engine::GameObject* gear = b.cycleGeometry.rGear.get())
        gear->transform().setRotation(b.rPhysicsWheel->transform().rotation());
}

void BicycleDrive::placePedals() {
    BicycleController& b = bicycle_;
    const PedalAdjustments& pedals = b.pedalAdjustments;
    const float radius = pedals.crankRadius;
    const float left = b.crankSpeed + 180.0f;
    b.cycleGeometry.lPedal->transform().setLocalPosition(
        pedals.lPedalOffset +
        Vector3(0.0f, radius * degreesCosine(left), radius * degreesSine(left)));
    b.cycleGeometry.rPedal->transform().setLocalPosition(
        pedals.rPedalOffset +
        Vector3(0.0f, radius * degreesCosine(b.crankSpeed), radius * degreesSine(b.crankSpeed)));
}

// One sway left and right per crank turn, largest at low speed. The sway uses the current top
// speed, its steering the configured one.
void BicycleDrive::swayAndLean() {
    BicycleController& b = bicycle_;
    const float s = step_.speed;
    const bool effort =
        (s > 5.0f && b.sprint && !b.isReversing) || b.isAirborne || b.isBunnyHopping;
    b.pickUpSpeed = effort ? b.pickUpSpeed + 2.0f * step_.dt : b.pickUpSpeed - 2.0f * step_.dt;
    b.pickUpSpeed = Mathf::Clamp(b.pickUpSpeed, 0.1f, 1.0f);
    b.cycleOscillation =
        b.pickUpSpeed * (b.steering.oscillationAmount * speedRatio(b.currentTopSpeed, s) *
                         degreesSine(-(b.crankSpeed + 90.0f)));
    b.turnLeanAmount =
        Mathf::Min(0.1f * s, 1.0f) * (-b.steering.leanCurve.Evaluate(b.customLeanAxis));
    b.oscillationSteerEffect =
        b.cycleOscillation * Mathf::Clamp01(b.customAccelerationAxis) *
        (b.steering.oscillationAffectSteerRatio * speedRatio(b.drive.topSpeed, s));
}
