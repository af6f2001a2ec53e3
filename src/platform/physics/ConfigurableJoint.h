#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/JointSettings.h"

namespace engine {

class Rigidbody;
namespace detail {
struct JointRecord;
class BulletWorld;
}  // namespace detail

// A six-axis joint between this object's body and connectedBody (or the world). The joint
// frame's x is axis and its y secondaryAxis, in the object's local space (or the world's with
// configuredInWorldSpace). Each axis is locked, limited or free; drives pull toward the
// targets. The frame at the time the joint is made is its rest pose: targetRotation is the
// rotation of that rest frame that the drive undoes, so the body turns toward the inverse of
// targetRotation (the rider's ragdoll poses are written that way). Settings are read every step.
class ConfigurableJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor = Vector3::zero();
    Vector3 connectedAnchor = Vector3::zero();
    bool autoConfigureConnectedAnchor = true;
    Vector3 axis = Vector3::right();
    Vector3 secondaryAxis = Vector3::up();
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;
    SoftJointLimitSpring linearLimitSpring;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    JointDrive xDrive, yDrive, zDrive;
    JointDrive angularXDrive, angularYZDrive, slerpDrive;
    Vector3 targetPosition = Vector3::zero();
    Vector3 targetVelocity = Vector3::zero();
    Quaternion targetRotation = Quaternion::identity();
    Vector3 targetAngularVelocity = Vector3::zero();
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    bool configuredInWorldSpace = false;
    bool swapBodies = false;
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    float projectionAngle = 180;
    bool enablePreprocessing = true;

    // Force (N, world) and torque (N·m) the joint applied to this body in the last step.
    Vector3 currentForce() const { return currentForce_; }
    Vector3 currentTorque() const { return currentTorque_; }

    void OnEnable() override;
    void OnDisable() override;

    static void describe(Describe<ConfigurableJoint>& d);

private:
    // Everything applySettings gives the constraint: while it stays the same bit for bit, the
    // constraint already holds it. Four-byte fields only, so that no padding takes part.
    struct Settings {
        ConfigurableJointMotion motions[6];
        SoftJointLimit limits[5];
        SoftJointLimitSpring linearSpring;
        JointDrive drives[6];
        Vector3 targetPosition, targetVelocity, targetAngularVelocity;
        float targetRotation[4];
        RotationDriveMode rotationDriveMode;
        float fixedStep;
    };
    static_assert(sizeof(Settings) == 4 * (6 + 5 * 3 + 2 + 6 * 3 + 3 * 3 + 4 + 1 + 1),
                  "every byte of Settings is a field");

    friend class detail::BulletWorld;
    Settings settings() const;
    void build(detail::BulletWorld& world, detail::JointRecord& record);
    void applySettings(detail::JointRecord& record);
    void readForces(detail::JointRecord& record);

    detail::JointRecord* record_ = nullptr;
    bool restCaptured_ = false;
    Settings applied_{};
    bool settingsApplied_ = false;  // applied_ is what the constraint holds
    Quaternion restRotation_;       // connected frame relative to its body, captured once
    Vector3 currentForce_ = Vector3::zero();
    Vector3 currentTorque_ = Vector3::zero();
};

}  // namespace engine
