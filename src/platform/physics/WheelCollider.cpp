#include "platform/physics/WheelCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/Convert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WheelCollider);

using detail::BulletWorld;
using detail::fromBullet;
using detail::toBullet;

namespace {

constexpr float kDegrees = 57.2957795f;
// Slips are measured against at least this speed (m/s), so that they stay finite at rest.
constexpr float kSlipSpeedFloor = 1;

// The nearest solid collider under the wheel that is not part of the wheel's own body.
struct GroundRay : btCollisionWorld::RayResultCallback {
    const btCollisionObject* ownBody;
    const Rigidbody* ownRigidbody;
    int child = 0;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == ownBody) return false;
        const detail::ColliderRecord* record = BulletWorld::recordOf(object, 0);
        return record && !record->collider->isTrigger && record->attached != ownRigidbody;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        normal = normalInWorld
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

float sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

// The mass the body shows to a push along direction at arm from its centre of mass: less than
// its mass when the push also turns it.
float effectiveMass(const btRigidBody& body, const btVector3& arm, const btVector3& direction) {
    const btVector3 turn = arm.cross(direction);
    const btScalar inverse = body.getInvMass() + turn.dot(body.getInvInertiaTensorWorld() * turn);
    return inverse > 0 ? 1 / inverse : 0;
}

}  // namespace

void WheelCollider::describe(Describe<WheelCollider>& d) {
    d.field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius)
        .field("mass", &WheelCollider::mass)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle);
}

void WheelCollider::OnEnable() {
    scene().system<PhysicsWorld>().bullet().addWheel(*this);
}

void WheelCollider::OnDisable() {
    scene().system<PhysicsWorld>().bullet().removeWheel(*this);
    grounded_ = false;
    hit_ = {};
    rayPlaced_ = {};
}

bool WheelCollider::isGrounded() const {
    return grounded_ && ground_.get();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    Collider* ground = grounded_ ? ground_.get() : nullptr;
    hit = ground ? hit_ : WheelHit{};
    hit.collider = ground;
    return ground != nullptr;
}

Rigidbody* WheelCollider::body(const BulletWorld& world) {
    const std::uint64_t stamp =
        (std::uint64_t{Transform::hierarchyChanges()} << 32) | world.bodyChanges();
    if (stamp == bodyStamp_) return body_;
    body_ = GetComponentInParent<Rigidbody>();
    // Kept only while the body is in the world: leaving it is what moves the stamp on.
    bodyStamp_ = BulletWorld::bodyRecordOf(body_) ? stamp : kNoStamp;
    return body_;
}

void WheelCollider::standStill() {
    angularSpeed_ = 0;
    hit_.force = hit_.forwardSlip = hit_.sidewaysSlip = 0;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& own = transform();
    const Vector3 up = own.up();
    position = own.TransformPoint(center) - up * (suspensionDistance - compression_);
    rotation = own.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

void WheelCollider::spinFreely(float dt) {
    const float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
    angularSpeed_ += motorTorque / inertia * dt;
    const float braking = std::max(brakeTorque, 0.0f) / inertia * dt;
    angularSpeed_ =
        std::abs(angularSpeed_) <= braking ? 0 : angularSpeed_ - sign(angularSpeed_) * braking;
}

bool WheelCollider::simulate(BulletWorld& world, Rigidbody* rigidbody, float dt) {
    detail::BodyRecord* record = BulletWorld::bodyRecordOf(rigidbody);
    if (!record || !record->inWorld || dt <= 0) {
        grounded_ = false;
        rayPlaced_ = {};  // looks again once it is back on a body
        return false;
    }
    btRigidBody& body = *record->body;
    if (motorTorque != 0) body.activate(true);
    // Bullet does not move a kinematic or sleeping body this step, and a kinematic one would
    // keep every force until it is released: its wheels stand still and push nothing, and
    // while nothing moves them they keep the ground they found.
    const bool driven = !body.isStaticOrKinematicObject() && body.isActive();
    if (driven) {
        rayPlaced_ = {};  // a wheel that moves looks every step
    } else {
        standStill();
        if (rayPlaced_.valid && !world.movedSinceWheels(*record)) return true;
        const detail::PoseStamp placed = detail::PoseStamp::of(transform());
        if (placed == rayPlaced_) return true;
        rayPlaced_ = placed;
    }

    // 1. The ground under the wheel, along the body's down axis.
    const Vector3 up = rigidbody->transform().up();
    const Vector3 top = transform().TransformPoint(center);
    const float reach = suspensionDistance + radius;
    GroundRay ray;
    ray.ownBody = record->body.get();
    ray.ownRigidbody = rigidbody;
    ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    world.dynamics().rayTest(toBullet(top), toBullet(top - up * reach), ray);
    if (!ray.hasHit()) {
        grounded_ = false;
        compression_ = 0;
        hit_ = {};
        ground_ = nullptr;
        if (driven) spinFreely(dt);
        spinAngle_ = std::fmod(spinAngle_ + angularSpeed_ * dt * kDegrees, 360.0f);
        return !driven;
    }
    grounded_ = true;
    const Vector3 point = top - up * (reach * ray.m_closestHitFraction);
    const Vector3 normal = fromBullet(ray.normal).normalized();
    Collider* ground = BulletWorld::colliderOf(ray.m_collisionObject, ray.child);
    ground_ = ground;
    const float length =
        std::clamp(reach * ray.m_closestHitFraction - radius, 0.0f, suspensionDistance);
    compression_ = suspensionDistance - length;

    // 2. Tyre directions on the ground plane.
    const Vector3 steered = rigidbody->transform().rotation() *
                            (Quaternion::AngleAxis(steerAngle, Vector3::up()) * Vector3::forward());
    const Vector3 forward = (steered - normal * Vector3::Dot(steered, normal)).normalized();
    const Vector3 sideways = Vector3::Cross(normal, forward);
    if (!driven) {
        hit_ = {point, normal, forward, sideways, 0, 0, 0, ground};
        return true;
    }

    // 3. Contact velocity relative to the ground.
    Vector3 velocity = rigidbody->GetPointVelocity(point);
    if (Rigidbody* groundBody = ground ? ground->attachedRigidbody() : nullptr)
        velocity -= groundBody->GetPointVelocity(point);
    const float along = Vector3::Dot(velocity, forward);
    const float across = Vector3::Dot(velocity, sideways);
    const float scale = std::max(std::abs(along), kSlipSpeedFloor);

    // 4. Suspension: the sprung weight plus a spring about the target and a damper, pushing
    // only, so that a wheel at rest sits at its target position under its share of weight.
    const float share = rigidbody->mass / static_cast<float>(std::max(record->wheelCount, 1));
    const float weight = share * std::abs(fromBullet(body.getGravity()).y) *
                         std::max(0.0f, Vector3::Dot(up, Vector3::up()));
    const JointSpring& spring = suspensionSpring;
    const float compressing = -Vector3::Dot(velocity, up);
    const float load = std::max(
        0.0f, weight + spring.spring * (compression_ - spring.targetPosition * suspensionDistance) +
                  spring.damper * compressing);

    // 5. Wheel spin and forward force together, implicitly: the linear part of the forward
    // curve couples the rim speed to the ground speed without the stiff spin blowing up.
    const float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
    const WheelFrictionCurve& grip = forwardFriction;
    const float slope = grip.extremumSlip > 0 ? grip.stiffness * grip.extremumValue * load /
                                                    (grip.extremumSlip * scale)
                                              : 0;
    float spin = (inertia * angularSpeed_ + dt * (motorTorque + slope * radius * along)) /
                 (inertia + dt * slope * radius * radius);
    const float braking = std::max(brakeTorque, 0.0f) / inertia * dt;
    spin = std::abs(spin) <= braking ? 0 : spin - sign(spin) * braking;
    const float slipSpeed = spin * radius - along;
    const float forwardSlip = slipSpeed / scale;
    // Never more than what brings the contact to rest in this step: no jitter at rest. The
    // wheels of a body share its mass as it shows at their contacts.
    const btVector3 arm = toBullet(point) - body.getCenterOfMassPosition();
    const float wheels = static_cast<float>(std::max(record->wheelCount, 1));
    const float forwardMass = effectiveMass(body, arm, toBullet(forward)) / wheels;
    const float stopping = forwardMass * std::abs(slipSpeed) / dt;
    const float forwardForce =
        sign(slipSpeed) *
        std::min({slope * std::abs(slipSpeed), grip.Evaluate(forwardSlip) * load, stopping});
    if (std::abs(slope * slipSpeed) > grip.Evaluate(forwardSlip) * load && braking == 0)
        spin = angularSpeed_ + dt * (motorTorque - forwardForce * radius) / inertia;
    angularSpeed_ = spin;

    // 6. Sideways force from the sideways curve, with the same bound.
    const float sidewaysSlip = across / scale;
    const float sidewaysMass = effectiveMass(body, arm, toBullet(sideways)) / wheels;
    const float sidewaysForce =
        -sign(across) * std::min(sidewaysFriction.Evaluate(sidewaysSlip) * load,
                                 sidewaysMass * std::abs(across) / dt);

    // 7. Forces on the body at the contact.
    const Vector3 force = up * load + forward * forwardForce + sideways * sidewaysForce;
    body.applyForce(toBullet(force), toBullet(point) - body.getCenterOfMassPosition());
    hit_ = {point, normal, forward, sideways, load, forwardSlip, sidewaysSlip, ground};
    spinAngle_ = std::fmod(spinAngle_ + angularSpeed_ * dt * kDegrees, 360.0f);
    return false;
}

}  // namespace engine
