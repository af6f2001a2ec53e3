/*
 * Turns the joint's settings into a Bullet six-axis spring constraint and keeps the two in step.
 * Enabling hands the joint to the scene's Bullet world and disabling takes it back. build works
 * out a matching joint frame on both bodies, makes the constraint and ends in applySettings, which
 * writes limits, springs and motors and returns early while its snapshot of the settings is
 * unchanged. readForces copies what Bullet reported into the joint. applySettings uses the
 * record's constraint, so it needs a build that got far enough to make one.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/Convert.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ConfigurableJoint);

using detail::fromBullet;
using detail::toBullet;

namespace {

constexpr float kRadians = 3.14159265f / 180;
// Bullet's XYZ order cannot limit the middle (y) angle at or beyond a right angle.
constexpr float kLargestYAngle = 89 * kRadians;

// The joint frame as a rotation: x along axis, y along the secondary axis made square to it.
Quaternion jointFrame(Vector3 axis, Vector3 secondary) {
    // A zero axis cannot give a direction, so x falls back to right.
    Vector3 x = axis.normalized();
    if (x.sqrMagnitude() == 0) x = Vector3::right();
    // Takes away the part of secondary that lies along x: with x (1,0,0) and secondary (1,1,0), y
    // becomes (0,1,0).
    Vector3 y = (secondary - x * Vector3::Dot(secondary, x)).normalized();
    if (y.sqrMagnitude() == 0) y = std::abs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
    y = (y - x * Vector3::Dot(y, x)).normalized();
    const Vector3 z = Vector3::Cross(x, y);
    // The constructor takes rows, so x, y and z end up as the columns: the rotation carries joint
    // coordinates into the space axis was given in.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion rotation;
    basis.getRotation(rotation);
    return fromBullet(rotation);
}

// Index 0 to 2 are the linear axes and 3 to 5 the angular ones, as Bullet numbers them. low and
// high count only for Limited.
void setMotion(btGeneric6DofSpring2Constraint& constraint, int index,
               ConfigurableJointMotion motion, float low, float high) {
    switch (motion) {
        case ConfigurableJointMotion::Locked:
            constraint.setLimit(index, 0, 0);
            break;
        case ConfigurableJointMotion::Limited:
            constraint.setLimit(index, low, high);
            break;
        // Bullet reads a lower limit above the upper one as no limit.
        case ConfigurableJointMotion::Free:
            constraint.setLimit(index, 1, -1);
            break;
    }
}

// Sets the spring of one axis. A drive without force, or with neither spring nor damper, is
// switched off; the stiffness and damping left from earlier settings then have no effect.
void setDrive(btGeneric6DofSpring2Constraint& constraint, int index, const JointDrive& drive,
              float target) {
    const bool on =
        drive.maximumForce > 0 && (drive.positionSpring > 0 || drive.positionDamper > 0);
    constraint.enableSpring(index, on);
    if (!on) return;
    constraint.setStiffness(index, drive.positionSpring);
    constraint.setDamping(index, drive.positionDamper);
    constraint.setEquilibriumPoint(index, target);
}

}  // namespace

void ConfigurableJoint::describe(Describe<ConfigurableJoint>& d) {
    using J = ConfigurableJoint;
    // Only the public settings are described. The captured rest rotation, the applied snapshot and
    // the measured forces are runtime state and stay out.
    d.field("connectedBody", &J::connectedBody)
        .field("anchor", &J::anchor)
        .field("connectedAnchor", &J::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &J::autoConfigureConnectedAnchor)
        .field("axis", &J::axis)
        .field("secondaryAxis", &J::secondaryAxis)
        .field("xMotion", &J::xMotion)
        .field("yMotion", &J::yMotion)
        .field("zMotion", &J::zMotion)
        .field("angularXMotion", &J::angularXMotion)
        .field("angularYMotion", &J::angularYMotion)
        .field("angularZMotion", &J::angularZMotion)
        .field("linearLimit", &J::linearLimit)
        .field("linearLimitSpring", &J::linearLimitSpring)
        .field("lowAngularXLimit", &J::lowAngularXLimit)
        .field("highAngularXLimit", &J::highAngularXLimit)
        .field("angularYLimit", &J::angularYLimit)
        .field("angularZLimit", &J::angularZLimit)
        .field("xDrive", &J::xDrive)
        .field("yDrive", &J::yDrive)
        .field("zDrive", &J::zDrive)
        .field("angularXDrive", &J::angularXDrive)
        .field("angularYZDrive", &J::angularYZDrive)
        .field("slerpDrive", &J::slerpDrive)
        .field("targetPosition", &J::targetPosition)
        .field("targetVelocity", &J::targetVelocity)
        .field("targetRotation", &J::targetRotation)
        .field("targetAngularVelocity", &J::targetAngularVelocity)
        .field("rotationDriveMode", &J::rotationDriveMode)
        .field("configuredInWorldSpace", &J::configuredInWorldSpace)
        .field("swapBodies", &J::swapBodies)
        .field("projectionMode", &J::projectionMode)
        .field("projectionDistance", &J::projectionDistance)
        .field("projectionAngle", &J::projectionAngle)
        .field("enablePreprocessing", &J::enablePreprocessing);
}

void ConfigurableJoint::OnEnable() {
    scene().system<PhysicsWorld>().bullet().addJoint(*this);
}

// The forces are cleared so that a disabled joint does not go on reporting its last step. The rest
// rotation is kept, so enabling the joint again measures angles from the first rest pose.
void ConfigurableJoint::OnDisable() {
    scene().system<PhysicsWorld>().bullet().removeJoint(*this);
    currentForce_ = currentTorque_ = Vector3::zero();
}

void ConfigurableJoint::build(detail::BulletWorld& world, detail::JointRecord& record) {
    (void)world;
    settingsApplied_ = false;  // a new constraint starts from Bullet's defaults
    Rigidbody* own = GetComponent<Rigidbody>();
    detail::BodyRecord* first = detail::BulletWorld::bodyRecordOf(own);
    if (!first || !first->inWorld) return;  // a joint needs a live body on its object
    Rigidbody* other = connectedBody.get();
    detail::BodyRecord* second = detail::BulletWorld::bodyRecordOf(other);
    // A connected body that is set but not live means no joint at all, rather than one tied to the
    // world; only an empty connectedBody means the world.
    if (other && (!second || !second->inWorld)) return;

    // 1. The joint frame on this body, around its centre of mass.
    const Transform& self = transform();
    const Quaternion rotation = self.rotation();
    // A world-space frame is brought into the object's space here, so rotation * localFrame gives
    // the world frame in both cases.
    const Quaternion localFrame =
        configuredInWorldSpace ? Quaternion::Inverse(rotation) * jointFrame(axis, secondaryAxis)
                               : jointFrame(axis, secondaryAxis);
    const Vector3 anchorWorld = self.TransformPoint(anchor);
    const btTransform& firstPose = first->body->getWorldTransform();
    // The anchor goes by way of world space because the Bullet pose may have another origin than
    // the object. The rotation is used as it is, which relies on body and object being turned
    // alike.
    const btTransform frameInFirst(toBullet(localFrame), firstPose.invXform(toBullet(anchorWorld)));

    // 2. The matching frame on the connected body (or the world), as it stands now.
    if (autoConfigureConnectedAnchor)
        connectedAnchor =
            other ? other->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
    // With auto-configuration this lands on anchorWorld again, so the joint starts without offset,
    // and each build overwrites connectedAnchor. Otherwise the two anchors may lie apart at the
    // start. Without a connected body, connectedAnchor is a world position.
    const Vector3 connectedWorld =
        other ? other->transform().TransformPoint(connectedAnchor) : connectedAnchor;
    btRigidBody& secondBody = second ? *second->body : btTypedConstraint::getFixedBody();
    // The world side has the identity pose, so its frame is simply in world coordinates.
    const btTransform secondPose =
        second ? second->body->getWorldTransform() : btTransform::getIdentity();
    // Captured at the first build only, as this body's joint frame seen from the connected body.
    // If the body has turned 20 degrees by a later build, the joint reads 20 degrees there;
    // capturing again would make that pose the new zero and shift every limit and target.
    if (!restCaptured_) {
        restRotation_ = fromBullet(secondPose.getRotation().inverse()) * rotation * localFrame;
        restCaptured_ = true;
    }
    const btTransform frameInSecond(toBullet(restRotation_),
                                    secondPose.invXform(toBullet(connectedWorld)));

    // 3. The constraint, reporting the force it applies.
    if (swapBodies) {
        // Bullet measures the second frame as seen from the first, so the order of the bodies
        // decides the sign of offsets and angles. readForces has to choose its side by the same
        // flag.
        record.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
            secondBody, *first->body, frameInSecond, frameInFirst);
    } else {
        record.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
            *first->body, secondBody, frameInFirst, frameInSecond);
    }
    record.first = first->body.get();
    record.second = second ? second->body.get() : nullptr;
    // Bullet keeps this pointer and writes to it during the step, so the record must stay at its
    // address as long as the constraint lives.
    record.constraint->setJointFeedback(&record.feedback);
    // Ten is Bullet's usual iteration count; a body asking for no more than that keeps the world's
    // setting.
    if (own->solverIterations > 10)
        record.constraint->setOverrideNumSolverIterations(own->solverIterations);
    // settingsApplied_ was cleared above, so this call cannot return early and the new constraint
    // gets all its settings.
    applySettings(record);
}

// The values must stand in the order of the struct's members. The fixed step is among them because
// the soft limit is computed from it. Anchors, axes and connectedBody are missing: they take
// effect only through build.
ConfigurableJoint::Settings ConfigurableJoint::settings() const {
    return {{xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion},
            {linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit},
            linearLimitSpring,
            {xDrive, yDrive, zDrive, angularXDrive, angularYZDrive, slerpDrive},
            targetPosition,
            targetVelocity,
            targetAngularVelocity,
            {targetRotation.x, targetRotation.y, targetRotation.z, targetRotation.w},
            rotationDriveMode,
            engine().time().fixedDeltaTime()};
}

void ConfigurableJoint::applySettings(detail::JointRecord& record) {
    const Settings wanted = settings();
    // Besides saving work, this lets resting bodies sleep, since going on would wake them at each
    // call. The comparison is by bits: a change from 0 to -0 merely applies the settings once
    // more, and an unchanged NaN counts as equal.
    if (settingsApplied_ && std::memcmp(&wanted, &applied_, sizeof(Settings)) == 0) return;
    applied_ = wanted;
    settingsApplied_ = true;
    btGeneric6DofSpring2Constraint& constraint = *record.constraint;
    // New settings set resting bodies moving again.
    constraint.getRigidBodyA().activate();
    constraint.getRigidBodyB().activate();
    // 1. Motions and limits (angles in degrees here, radians in Bullet).
    const float reach = linearLimit.limit;
    // Each linear axis has its own range, so a limit of 0.5 on three Limited axes allows a box
    // whose corners are about 0.87 from the centre.
    setMotion(constraint, 0, xMotion, -reach, reach);
    setMotion(constraint, 1, yMotion, -reach, reach);
    setMotion(constraint, 2, zMotion, -reach, reach);
    // The x angle alone has separate ends. The low one must not exceed the high one, or Bullet
    // would take the axis as free.
    setMotion(constraint, 3, angularXMotion, lowAngularXLimit.limit * kRadians,
              highAngularXLimit.limit * kRadians);
    // A limit of 120 degrees acts as 89 here, while 45 stays 45.
    const float yReach = std::min(angularYLimit.limit * kRadians, kLargestYAngle);
    setMotion(constraint, 4, angularYMotion, -yReach, yReach);
    setMotion(constraint, 5, angularZMotion, -angularZLimit.limit * kRadians,
              angularZLimit.limit * kRadians);
    for (int i = 0; i < 3; ++i) constraint.setBounce(i, linearLimit.bounciness);
    constraint.setBounce(3, lowAngularXLimit.bounciness);
    constraint.setBounce(4, angularYLimit.bounciness);
    constraint.setBounce(5, angularZLimit.bounciness);
    // 2. A sprung linear limit: the spring and damper become the stop's error reduction and
    // softness, as in the usual rigid-body solvers.
    if (linearLimitSpring.spring > 0) {
        // With a step of 0.02, spring 1000 and damper 20, hk is 20, erp 20 / 40 = 0.5 and cfm 1 /
        // 40 = 0.025. A damper of 0 gives erp 1. The positive spring keeps the divisor above zero
        // for any positive step and non-negative damper.
        const float h = engine().time().fixedDeltaTime();
        const float hk = h * linearLimitSpring.spring;
        const float erp = hk / (hk + linearLimitSpring.damper);
        const float cfm = 1 / (hk + linearLimitSpring.damper);
        for (int i = 0; i < 3; ++i) {
            constraint.setParam(BT_CONSTRAINT_STOP_ERP, erp, i);
            constraint.setParam(BT_CONSTRAINT_STOP_CFM, cfm, i);
        }
    }
    // 3. Drives toward the targets.
    setDrive(constraint, 0, xDrive, targetPosition.x);
    // As with the limits, the offset is that of the second body's anchor in the first's axes.
    // Without swapBodies a target of 1 therefore puts this body's anchor one unit behind the
    // connected one on that axis.
    setDrive(constraint, 1, yDrive, targetPosition.y);
    setDrive(constraint, 2, zDrive, targetPosition.z);
    btVector3 angles;
    // This is the helper the constraint reads its own pose with, so target and measured angles
    // agree in order and sign. With this body first, the measured rotation is the connected frame
    // seen from this one, which is why the body turns by the inverse.
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(toBullet(targetRotation)), angles);
    const bool slerp = rotationDriveMode == RotationDriveMode::Slerp;
    setDrive(constraint, 3, slerp ? slerpDrive : angularXDrive, angles.x());
    setDrive(constraint, 4, slerp ? slerpDrive : angularYZDrive, angles.y());
    setDrive(constraint, 5, slerp ? slerpDrive : angularYZDrive, angles.z());
    // 4. Velocity targets run as motors bounded by the drive's force.
    const Vector3 velocities[2] = {targetVelocity, targetAngularVelocity};
    // Ordered by constraint index, with the same choice of angular drives as the springs above.
    const JointDrive* drives[6] = {&xDrive,
                                   &yDrive,
                                   &zDrive,
                                   slerp ? &slerpDrive : &angularXDrive,
                                   slerp ? &slerpDrive : &angularYZDrive,
                                   slerp ? &slerpDrive : &angularYZDrive};
    for (int i = 0; i < 6; ++i) {
        // i / 3 picks the linear or angular vector and i % 3 its component: i = 4 reads
        // targetAngularVelocity.y.
        const float wanted = velocities[i / 3][i % 3];
        // A target of zero needs no motor, as the drive's damping already resists motion.
        const bool on = wanted != 0 && drives[i]->positionDamper > 0;
        constraint.enableMotor(i, on);
        if (!on) continue;
        constraint.setTargetVelocity(i, wanted);
        // The cap is the force the damper would give at standstill: damper 50 and velocity 2 make
        // 100, which a maximumForce of 80 cuts to 80.
        constraint.setMaxMotorForce(
            i, std::min(drives[i]->maximumForce, drives[i]->positionDamper * std::abs(wanted)));
    }
}

void ConfigurableJoint::readForces(detail::JointRecord& record) {
    const btJointFeedback& feedback = record.feedback;
    // This body is Bullet's body A unless the bodies were swapped, so its share of the force is on
    // the matching side.
    currentForce_ =
        fromBullet(swapBodies ? feedback.m_appliedForceBodyB : feedback.m_appliedForceBodyA);
    currentTorque_ =
        fromBullet(swapBodies ? feedback.m_appliedTorqueBodyB : feedback.m_appliedTorqueBodyA);
}

}  // namespace engine
