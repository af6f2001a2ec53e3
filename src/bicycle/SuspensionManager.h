#pragma once

#include "platform/core/Core.h"
#include "platform/physics/ConfigurableJoint.h"

class BicycleController;

// The bicycle's springs: a sprung fork that lets the front wheel travel a little, and an
// optional rear swing arm. While enabled, the visual fork, chain and rear spring model follow
// the physical parts each frame; disabled, both joints are held rigid.
class SuspensionManager : public engine::Behaviour {
public:
    bool enable = false;
    engine::Ref<engine::GameObject> fSuspension;  // carries the front suspension joint
    engine::Ref<engine::GameObject> rSuspension;  // the rear swing arm's joint; may be unset
    float frontSpring = 0;
    float frontDamper = 0;
    float rearSpring = 0;
    float rearDamper = 0;
    engine::Ref<engine::GameObject> chain;                // may be unset
    engine::Ref<engine::GameObject> frontSuspensionMesh;  // may be unset
    engine::Ref<engine::GameObject> spring;               // the rear spring model; may be unset
    engine::Ref<BicycleController> bicycleController;
    engine::JointDrive fDrive;
    engine::JointDrive rDrive;
    engine::SoftJointLimit fLimit;
    engine::SoftJointLimitSpring fSpring;
    engine::Vector3 initialSpringScale;

    void Start() override;
    void Update() override;

    static void describe(engine::Describe<SuspensionManager>& d);

private:
    void springJoints(engine::ConfigurableJoint* front, engine::ConfigurableJoint* rear);
    void lockJoints(engine::ConfigurableJoint* front, engine::ConfigurableJoint* rear);
    float swingArmPitch() const;
};
