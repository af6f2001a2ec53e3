#pragma once

#include "platform/core/Core.h"
#include "platform/physics/ConfigurableJoint.h"

class RagdollJointImitation;

// Added to each jointed limb of a thrown-off rider's ragdoll: a slerp drive turns the limb
// toward its twin in the animated copy every frame, so the ragdoll keeps some of the pose.
class RagdollJointConfig : public engine::Behaviour {
public:
    bool invert = false;  // not used
    float torqueForce = 0;
    float angularDamping = 0;
    float maxForce = 0;
    float springForce = 0;
    float springDamping = 0;
    engine::Vector3 targetVel;
    engine::Ref<engine::Transform> target;  // the animated copy's limb of the same name
    engine::Ref<engine::GameObject> limb;   // not used
    engine::JointDrive drive;
    engine::SoftJointLimitSpring spring;
    engine::Ref<engine::ConfigurableJoint> joint;
    engine::Quaternion startingRotation;
    engine::Ref<RagdollJointImitation> ragdollJointImitation;
    bool onAnimatorIK = false;  // the initial pose has been copied

    void Start() override;
    void LateUpdate() override;

    static void describe(engine::Describe<RagdollJointConfig>& d);
};
