/*
 * Tracks a rider's getting on, getting off and being thrown, and moves the bicycle between ridden,
 * crashed and parked. Collisions and the controller's switch only change the onBike and dislodged
 * flags; Update compares these with their previous values and runs the transition once per change.
 * Standing up and parking are sequences spread over frames, held in one handle so that a new one
 * replaces the old. Every switch of the controller made here is also recorded, because an
 * unrecorded one is taken for the rider getting on or off.
 */
#include "bicycle/BicycleStatus.h"

#include <algorithm>

#include "bicycle/BicycleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

using engine::Quaternion;
using engine::RigidbodyConstraints;

namespace {

void enableCollider(const engine::Ref<engine::GameObject>& wheel, bool on) {
    if (!wheel) return;
    if (auto* collider = wheel->GetComponent<engine::Collider>()) collider->setEnabled(on);
}

}  // namespace

void BicycleStatus::Start() {
    bicycleController = GetComponent<BicycleController>();
    rb = GetComponent<engine::Rigidbody>();
    controllerOn_ = bicycleController && bicycleController->enabled();
    startStand(onBike ? 1 : 0);
}

// Only a rider on a running bicycle can be thrown: a parked one knocked by a car throws nobody.
void BicycleStatus::OnCollisionEnter(const engine::Collision& collision) {
    const bool ridden = onBike && bicycleController && bicycleController->enabled();
    if (!ridden || !(collision.relativeVelocity.magnitude() > impactThreshold) || !ragdollPrefab)
        return;
    // Only the flag and the set-back are stored here; the swap to the ragdoll waits for the next
    // Update.
    dislodged = true;
    clearOfImpact_ = awayFrom(collision);
}

// The bicycle stops where it struck, pressed into what it hit; set back along the ground by the
// depth it went in and a little more, the put-back is not pushed off it again.
engine::Vector3 BicycleStatus::awayFrom(const engine::Collision& collision) {
    constexpr float kMargin = 0.05f;
    engine::Vector3 away;
    float depth = 0;
    for (const engine::ContactPoint& contact : collision.contacts) {
        away += contact.normal;
        // Separation is negative where the shapes overlap, so the deepest overlap wins and
        // contacts with a gap count as 0.
        depth = std::max(depth, -contact.separation);
    }
    away.y = 0;
    // Normals that are vertical or cancel each other out leave no direction along the ground, so
    // the bicycle is not moved.
    if (away.sqrMagnitude() < 1e-6f) return engine::Vector3::zero();
    // With separations of -0.02 and -0.08 the depth is 0.08 and the set-back 0.13 long.
    return away.normalized() * (depth + kMargin);
}

void BicycleStatus::Update() {
    // Comes first so that a switch thrown by the player is acted on in this same frame.
    followRideSwitch();
    // 1. Thrown off or put back.
    if (dislodged != prevDislodged) {
        if (dislodged)
            throwOff();
        else
            putBack();
        prevDislodged = dislodged;
    }
    // 2. Got on or off.
    if (onBike != prevOnBike) {
        startStand(onBike && !dislodged ? 1 : 0);
        prevOnBike = onBike;
    }
}

void BicycleStatus::followRideSwitch() {
    if (!bicycleController) return;
    const bool on = bicycleController->enabled();
    if (on == controllerOn_) return;
    controllerOn_ = on;
    // After a throw-off onBike is still true, so clearing this flag leads to putBack alone, with
    // no stand-up sequence.
    if (on) dislodged = false;
    onBike = on;
}

void BicycleStatus::switchController(bool on) {
    if (!bicycleController) return;
    bicycleController->setEnabled(on);
    // Without this record the next followRideSwitch would read a throw-off as the rider getting
    // off and park the bicycle.
    controllerOn_ = on;
}

// Upright on its heading and at rest, wheels too: the put-back must not hand the rider a
// bicycle still tumbling or rolling from the crash.
void BicycleStatus::standStill() {
    transform().setRotation(Quaternion::Euler(0, transform().eulerAngles().y, 0));
    engine::Rigidbody* bodies[] = {rb.get(),
                                   bicycleController ? bicycleController->fWheelRb.get() : nullptr,
                                   bicycleController ? bicycleController->rWheelRb.get() : nullptr};
    for (engine::Rigidbody* body : bodies) {
        if (!body) continue;
        body->setVelocity(engine::Vector3::zero());
        body->setAngularVelocity(engine::Vector3::zero());
    }
}

void BicycleStatus::throwOff() {
    if (bicycleController) {
        enableCollider(bicycleController->fPhysicsWheel, false);
        enableCollider(bicycleController->rPhysicsWheel, false);
    }
    if (rb) {
        // The crashed bicycle tumbles about the middle of its frame box; putBack restores the
        // riding offset.
        if (auto* box = GetComponent<engine::BoxCollider>()) rb->setCenterOfMass(box->center);
    }
    switchController(false);
    if (inactiveColliders) inactiveColliders->SetActive(true);
    if (ragdollPrefab) instantiatedRagdoll = &scene().Instantiate(*ragdollPrefab);
}

void BicycleStatus::putBack() {
    transform().setPosition(transform().position() + clearOfImpact_);
    // Used up, so a later throw-off set through the flag alone does not shift the bicycle again.
    clearOfImpact_ = engine::Vector3::zero();
    if (bicycleController) {
        enableCollider(bicycleController->fPhysicsWheel, true);
        enableCollider(bicycleController->rPhysicsWheel, true);
        switchController(true);
        if (rb) rb->setCenterOfMass(bicycleController->drive.centerOfMassOffset);
    }
    if (inactiveColliders) inactiveColliders->SetActive(false);
    if (instantiatedRagdoll) scene().Destroy(*instantiatedRagdoll);
    standStill();
}

// A stand-up and a park left running side by side would fight over the frame, so a new
// instruction ends the one before it.
void BicycleStatus::startStand(int instruction) {
    StopCoroutine(stand_);
    stand_ = StartCoroutine(BikeStand(instruction));
}

engine::Sequence BicycleStatus::BikeStand(int instruction) {
    if (instruction == 1)
        co_await standUp();
    else if (instruction == 0)
        co_await park();
}

engine::Sequence BicycleStatus::standUp() {
    engine::Transform& frame = transform();
    const engine::Time& time = engine().time();
    float t = 0;
    do {
        // At 0.02 s a frame t grows by 0.1, so the stand-up takes about a fifth of a second.
        t = t + 5 * time.deltaTime();
        const engine::Vector3 angles = frame.eulerAngles();
        frame.setRotation(
            Quaternion::Lerp(frame.rotation(), Quaternion::Euler(angles.x, angles.y, 0), t));
        co_await engine::nextFrame();
    } while (!(t > 1));
    switchController(true);
    // Parking froze the body, so it stays locked until the bicycle is upright.
    if (rb) rb->constraints = RigidbodyConstraints::None;
}

engine::Sequence BicycleStatus::park() {
    engine::Transform& frame = transform();
    const engine::Time& time = engine().time();
    float t = 0;
    do {
        t = t + 5 * time.deltaTime();
        // Swings the steering input steadily to about -1, turning the bars only while the
        // controller still runs.
        if (bicycleController) bicycleController->customSteerAxis = -t;
        co_await engine::nextFrame();
    } while (!(t > 1));
    // Already off when the rider got off through the switch; needed when onBike was cleared
    // directly or at Start.
    switchController(false);
    co_await engine::wait(1);
    float l = 0;
    do {
        l = l + 5 * time.deltaTime();
        // Pitch and heading are read afresh each frame, so only the roll is imposed.
        const engine::Vector3 angles = frame.eulerAngles();
        frame.setRotation(Quaternion::Euler(angles.x, angles.y, 5 * l));
        co_await engine::nextFrame();
    } while (!(l > 1));
    const engine::Vector3 angles = frame.eulerAngles();
    // The last pass overshoots, for example l = 1.08 gives 5.4 degrees, so the lean is set to
    // exactly 5 before the body is frozen.
    frame.setRotation(Quaternion::Euler(angles.x, angles.y, 5));
    if (rb) rb->constraints = RigidbodyConstraints::FreezeAll;
}

void BicycleStatus::describe(engine::Describe<BicycleStatus>& d) {
    using S = BicycleStatus;
    d.field("onBike", &S::onBike)
        .field("dislodged", &S::dislodged)
        .field("impactThreshold", &S::impactThreshold)
        .field("ragdollPrefab", &S::ragdollPrefab)
        .field("instantiatedRagdoll", &S::instantiatedRagdoll)
        .field("prevOnBike", &S::prevOnBike)
        .field("prevDislodged", &S::prevDislodged)
        .field("inactiveColliders", &S::inactiveColliders)
        .field("bicycleController", &S::bicycleController)
        .field("rb", &S::rb);
}

ENGINE_REGISTER_COMPONENT(BicycleStatus);
