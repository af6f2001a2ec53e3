#include "bicycle/BicycleGroundContact.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// How far past an own collider's surface the probe starts again: inside it, so it is skipped.
constexpr float kPassThrough = 1e-3f;
// A bicycle is made of a handful of colliders; more in one line means a stacked scene.
constexpr int kMostOwnColliders = 8;

void setFriction(engine::Collider& collider, engine::Vector2 friction) {
    collider.material.staticFriction = friction.x;
    collider.material.dynamicFriction = friction.y;
}

// The wheel may keep falling but may not bounce up.
void stopBounce(engine::Rigidbody& body) {
    Vector3 velocity = body.velocity();
    velocity.y = -Mathf::Abs(velocity.y);
    body.setVelocity(velocity);
}

}  // namespace

BicycleGroundContact::BicycleGroundContact(BicycleController& bicycle,
                                           const BicycleController::StepValues& step)
    : bicycle_(bicycle), step_(step), frame_(bicycle.transform()) {}

void BicycleGroundContact::updateWheelFriction() {
    const WheelFrictionSettings& settings = bicycle_.wheelFrictionSettings;
    setFriction(*settings.fPhysicMaterial, settings.fFriction);
    setFriction(*settings.rPhysicMaterial, settings.rFriction);
}

void BicycleGroundContact::dampSidewaysSlip() {
    BicycleController& b = bicycle_;
    dampWheel(*b.fPhysicsWheel, *b.fWheelRb, b.wheelFrictionSettings.fFriction);
    dampWheel(*b.rPhysicsWheel, *b.rWheelRb, b.wheelFrictionSettings.rFriction);
}

// Near the ground a wheel keeps its rolling and vertical velocity and loses a share of its
// velocity along the axle (local x); with a friction sum of 1 or less nothing is lost.
void BicycleGroundContact::dampWheel(engine::GameObject& wheel, engine::Rigidbody& body,
                                     engine::Vector2 friction) {
    engine::Transform& axes = wheel.transform();
    if (!probeDown(axes.position()) || bicycle_.hit.distance >= 0.5f) return;
    const Vector3 local = axes.InverseTransformDirection(body.velocity());
    const float keep = Mathf::Clamp01(1.0f / (friction.x + friction.y));
    body.setVelocity(axes.TransformDirection(Vector3(local.x * keep, local.y, local.z)));
}

// A hard upward jolt of the front wheel right after it was falling opens a window of 16 steps
// (30 in the step of the impact, then 15 down to 1) in which the bicycle counts as airborne.
void BicycleGroundContact::detectLandingImpact() {
    BicycleController& b = bicycle_;
    const Vector3 velocity = b.fWheelRb->velocity();
    b.deceleration = (velocity - b.lastVelocity) / b.engine().time().fixedDeltaTime();
    b.lastVelocity = velocity;
    b.impactFrames = Mathf::Clamp(b.impactFrames - 1, 0, 15);
    if (b.deceleration.y > 200.0f && b.lastDeceleration.y < -1.0f) b.impactFrames = 30;
    b.lastDeceleration = b.deceleration;
    if (b.impactFrames > 0 && b.stunts.inelasticCollision) {
        stopBounce(*b.fWheelRb);
        stopBounce(*b.rWheelRb);
    }
}

// A probe that finds nothing (over a hole in the ground) leaves every flag as it was.
void BicycleGroundContact::probeGround() {
    BicycleController& b = bicycle_;
    if (!probeDown(frame_.position() + Vector3::up())) return;
    const float distance = b.hit.distance;
    if (distance > 1.5f || b.impactFrames > 0) {
        b.isAirborne = true;
        b.restingCrank = 100.0f;
    } else if (b.isBunnyHopping) {
        b.restingCrank = 100.0f;
    } else {
        b.isAirborne = false;
        b.restingCrank = 10.0f;
    }
    const AirTimeSettings& air = b.airTimeSettings;
    b.stuntMode = distance > air.heightThreshold && air.freestyle;
    if (!b.stuntMode) return;
    b.rb->AddTorque(Vector3::up() * b.customSteerAxis * 4.0f * air.airTimeRotationSensitivity,
                    engine::ForceMode::Impulse);
    b.rb->AddTorque(
        frame_.right() * b.rawCustomAccelerationAxis * (-3.0f) * air.airTimeRotationSensitivity,
        engine::ForceMode::Impulse);
}

// Only the roll is imposed (lean plus sway on top of 0 or the conformed ground roll); pitch
// and heading stay with the physics, and in stunt mode everything does.
void BicycleGroundContact::holdAttitude() {
    BicycleController& b = bicycle_;
    const float roll =
        b.turnLeanAmount + b.cycleOscillation + b.GroundConformity(b.steering.groundConformity);
    const AirTimeSettings& air = b.airTimeSettings;
    if (!air.freestyle) {
        frame_.setRotation(Quaternion::Euler(step_.pitch, step_.yaw, roll));
    } else if (b.stuntMode) {
        return;
    } else if (b.isAirborne) {
        frame_.setRotation(Quaternion::Lerp(frame_.rotation(),
                                            Quaternion::Euler(0.0f, step_.yaw, roll),
                                            step_.dt * air.groundSnapSensitivity));
    } else {
        frame_.setRotation(Quaternion::Lerp(frame_.rotation(),
                                            Quaternion::Euler(step_.pitch, step_.yaw, roll),
                                            10.0f * step_.dt * air.groundSnapSensitivity));
    }
}

// The vector part of the turn that lifts the nose to a 0.75 climb is the torque axis, with a
// length of the sine of half the angle still needed.
void BicycleGroundContact::liftWheelie() {
    BicycleController& b = bicycle_;
    if (b.isAirborne || !b.wheelieInput || b.rawCustomAccelerationAxis <= 0) {
        b.rb->angularDrag = 1.0f;
        return;
    }
    b.rb->angularDrag = 15.0f;
    b.wheeliePower = b.customAccelerationAxis * 150.0f * (b.stunts.wheelieToggle ? 1.0f : 0.0f);
    const Vector3 forward = frame_.forward();
    const Quaternion lift =
        Quaternion::FromToRotation(forward, Vector3(forward.x, 0.75f, forward.z));
    b.rb->AddTorque(Vector3(lift.x, lift.y, lift.z) * b.wheeliePower,
                    engine::ForceMode::Acceleration);
}

bool BicycleGroundContact::probeDown(Vector3 origin) {
    engine::RaycastHit& hit = bicycle_.hit;
    Vector3 from = origin;
    for (int passed = 0; passed <= kMostOwnColliders; ++passed) {
        if (!engine::Physics::Raycast(frame_.scene(), from, Vector3::down(), hit)) return false;
        if (!hit.collider || !ownCollider(*hit.collider)) {
            hit.distance = origin.y - hit.point.y;
            return true;
        }
        from = hit.point + Vector3::down() * kPassThrough;
    }
    return false;
}

bool BicycleGroundContact::ownCollider(const engine::Collider& collider) const {
    const engine::Rigidbody* body = collider.attachedRigidbody();
    const BicycleController& b = bicycle_;
    return body && (body == b.rb.get() || body == b.fWheelRb.get() || body == b.rWheelRb.get());
}
