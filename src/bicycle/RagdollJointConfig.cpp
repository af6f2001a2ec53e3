/*
 * Makes a limb's joint repeat the rotation its twin has made since Start. Start builds the drive
 * from torqueForce and angularDamping, which must be filled in by then along with target, and
 * keeps the inverse of the twin's rotation. LateUpdate hands the joint the twin's change each
 * frame and, the first time, has RagdollJointImitation pose the whole ragdoll.
 */
#include "bicycle/RagdollJointConfig.h"

#include "bicycle/RagdollJointImitation.h"

using engine::ConfigurableJointMotion;

void RagdollJointConfig::Start() {
    // 1. The ragdoll this limb belongs to.
    ragdollJointImitation = GetComponentInParent<RagdollJointImitation>(true);
    // 2. The drive's strength.
    maxForce = 2000;
    springForce = 0;
    springDamping = 0;
    targetVel = engine::Vector3::zero();
    // 3. The drive and a limit without spring.
    drive.positionSpring = torqueForce;
    drive.positionDamper = angularDamping;
    drive.maximumForce = maxForce;
    spring.spring = 0;
    spring.damper = 0;
    // 4. The joint turns freely under the drive but does not stretch.
    joint = GetComponent<engine::ConfigurableJoint>();
    if (joint) {
        joint->slerpDrive = drive;
        joint->linearLimitSpring = spring;
        joint->rotationDriveMode = engine::RotationDriveMode::Slerp;
        joint->targetAngularVelocity = targetVel;
        joint->configuredInWorldSpace = false;
        joint->swapBodies = true;
        // Limits survive only when all three axes are Limited; with X and Y Limited but Z Locked,
        // all three become Free.
        const bool limited = joint->angularXMotion == ConfigurableJointMotion::Limited &&
                             joint->angularYMotion == ConfigurableJointMotion::Limited &&
                             joint->angularZMotion == ConfigurableJointMotion::Limited;
        if (!limited)
            joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
                ConfigurableJointMotion::Free;
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    }
    // 5. The twin's pose now is where the drive starts from.
    if (target) startingRotation = engine::Quaternion::Inverse(target->localRotation());
}

// A limb without a twin in the animated copy is left to fall loose.
void RagdollJointConfig::LateUpdate() {
    if (!joint || !target) return;
    // The change since Start, not the pose itself: a twin that stood at 30 degrees about an axis
    // and is now at 50 gives 20.
    joint->targetRotation = target->localRotation() * startingRotation;
    // Once per limb, though each call poses the whole ragdoll. The flag is set even if no
    // RagdollJointImitation was found, so there is no second try.
    if (onAnimatorIK) return;
    if (ragdollJointImitation) ragdollJointImitation->CopyInitialPositions();
    onAnimatorIK = true;
}

void RagdollJointConfig::describe(engine::Describe<RagdollJointConfig>& d) {
    using R = RagdollJointConfig;
    d.field("invert", &R::invert)
        .field("torqueForce", &R::torqueForce)
        .field("angularDamping", &R::angularDamping)
        .field("maxForce", &R::maxForce)
        .field("springForce", &R::springForce)
        .field("springDamping", &R::springDamping)
        .field("targetVel", &R::targetVel)
        .field("target", &R::target)
        .field("limb", &R::limb)
        .field("drive", &R::drive)
        .field("spring", &R::spring)
        .field("joint", &R::joint)
        .field("startingRotation", &R::startingRotation)
        .field("ragdollJointImitation", &R::ragdollJointImitation)
        .field("onAnimatorIK", &R::onAnimatorIK);
}

ENGINE_REGISTER_COMPONENT(RagdollJointConfig);
