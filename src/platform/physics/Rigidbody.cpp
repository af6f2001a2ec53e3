/*
 * Bridges the component to its live Bullet body through record_, which is null while the physics
 * world holds no body for it. Enabling and disabling register and unregister the component with
 * the world. Getters then fall back to the transform or to zero, and setters and forces do
 * nothing. Calls that change velocity or add force run refresh() first, then write to the Bullet
 * body and wake it. Forces funnel into applyLinear and AddTorque, while MovePosition and
 * MoveRotation only leave a target on the record for the world to pick up.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/Convert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

using detail::fromBullet;
using detail::toBullet;

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .field("solverIterations", &Rigidbody::solverIterations);
}

void Rigidbody::OnEnable() {
    scene().system<PhysicsWorld>().bullet().addBody(*this);
}

void Rigidbody::OnDisable() {
    scene().system<PhysicsWorld>().bullet().removeBody(*this);
}

Vector3 Rigidbody::velocity() const {
    return record_ ? fromBullet(record_->body->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::setVelocity(Vector3 value) {
    refresh();
    if (!record_) return;
    // setLinearVelocity stores what it is given, so the per-axis factor is multiplied in here:
    // with a factor of (1, 0, 1), a value of (3, 4, 5) becomes (3, 0, 5).
    record_->body->setLinearVelocity(toBullet(value) * record_->body->getLinearFactor());
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect
    // until something else woke it.
    record_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? fromBullet(record_->body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::setAngularVelocity(Vector3 value) {
    refresh();
    if (!record_) return;
    record_->body->setAngularVelocity(toBullet(value) * record_->body->getAngularFactor());
    record_->body->activate(true);
}

Vector3 Rigidbody::centerOfMass() const {
    // An explicit centre wins over the record's, so the getter returns it at once, even before a
    // body exists.
    if (centerOfMassSet_) return centerOfMass_;
    return record_ ? record_->centerOfMass : Vector3::zero();
}

void Rigidbody::setCenterOfMass(Vector3 local) {
    centerOfMassSet_ = true;
    centerOfMass_ = local;
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    if (record_) scene().system<PhysicsWorld>().bullet().markDirty(*record_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet's position is the centre the record was built with. When the wanted centre differs
    // from that, it is worked out from the transform instead, with the local offset rotated but
    // not scaled.
    if (record_ && centerOfMass() == record_->centerOfMass)
        return fromBullet(record_->body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const {
    if (!record_) return transform().position();
    // Bullet's body origin is the centre of mass, not the object's pivot, so the world converts
    // it. The rotation below needs no such step.
    return scene().system<PhysicsWorld>().bullet().objectPosition(*record_);
}

Quaternion Rigidbody::rotation() const {
    if (!record_) return transform().rotation();
    return fromBullet(record_->body->getWorldTransform().getRotation());
}

void Rigidbody::refresh() const {
    if (record_) scene().system<PhysicsWorld>().bullet().refresh(*record_);
}

void Rigidbody::applyLinear(Vector3 force, ForceMode mode) {
    refresh();
    if (!record_ || isKinematic) return;
    btRigidBody& body = *record_->body;
    const btVector3 value = toBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass when it integrates, so multiplying first cancels
            // it: 2 m/s² on a mass of 3 is applied as a force of 6.
            body.applyCentralForce(value * mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            // Writes the velocity directly, so the axis factor must be applied here; Bullet's
            // force and impulse calls apply it themselves.
            body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    applyLinear(force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    applyLinear(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    refresh();
    if (!record_ || isKinematic) return;
    btRigidBody& body = *record_->body;
    const btVector3 value = toBullet(torque);
    // The world inertia turns an angular acceleration into the torque that causes it.
    const btMatrix3x3 inverseInertia = body.getInvInertiaTensorWorld();
    // A body that cannot turn has a zero inverse inertia, whose determinant is 0. Inverting that
    // would divide by zero, so the identity stands in.
    const btMatrix3x3 inertia =
        inverseInertia.determinant() != 0 ? inverseInertia.inverse() : btMatrix3x3::getIdentity();
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(value);
            break;
        case ForceMode::Acceleration:
            body.applyTorque(inertia * value);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!record_ || isKinematic) return;
    applyLinear(force, mode);
    // The lever arm starts at the centre of mass, not the object's pivot; a force whose line
    // passes through that centre gives no torque.
    const Vector3 arm = position - fromBullet(record_->body->getCenterOfMassPosition());
    AddTorque(Vector3::Cross(arm, force),
              mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration
                  ? ForceMode::Force
                  : mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!record_) return;
    const Vector3 at = fromBullet(record_->body->getCenterOfMassPosition());
    const float distance = Vector3::Distance(at, centre);
    // The distance is measured to the given centre, before the upwards modifier lowers it. With
    // radius 10 and distance 2.5 the fall-off is 0.75, so a force of 100 pushes with 75.
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    // The upwards modifier lowers the explosion's centre, lifting what it pushes.
    const Vector3 direction = (at - (centre - Vector3::up() * upwardsModifier)).normalized();
    applyLinear(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 target) {
    // Nothing moves here: a later call before the step replaces the target, and without a record
    // the call is dropped.
    if (record_) record_->movePosition = target;
}

void Rigidbody::MoveRotation(Quaternion target) {
    // Only unit quaternions are pure rotations, so scale that crept in through repeated products
    // is removed.
    if (record_) record_->moveRotation = target.normalized();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!record_) return Vector3::zero();
    const btRigidBody& body = *record_->body;
    // Bullet adds the spin's part, angular velocity × offset, to the linear velocity. Despite the
    // call's name, the offset is in world axes from the centre of mass.
    return fromBullet(
        body.getVelocityInLocalPoint(toBullet(worldPoint) - body.getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

bool Rigidbody::IsSleeping() const {
    // A body that is merely due to sleep, waiting for the rest of its island, still counts as
    // awake.
    return record_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (record_) record_->body->activate(true);
}

}  // namespace engine
