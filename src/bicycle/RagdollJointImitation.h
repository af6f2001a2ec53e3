#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/ConfigurableJoint.h"

class BicycleController;

// On the ragdoll copied into the scene when the rider is thrown off: it takes the rider's
// place and pose, launches every limb with the bicycle's velocity and gives each jointed limb
// a RagdollJointConfig that drives it toward the same limb of the animated copy of the rider.
class RagdollJointImitation : public engine::Behaviour {
public:
    std::string limbTag;                                      // tag of the animated copy's limbs
    engine::Ref<engine::GameObject> CharacterCopyPosition;    // the rider
    engine::Ref<engine::GameObject> CharacterCopyAnimations;  // the animated copy
    engine::Ref<BicycleController> bicycleController;
    engine::Ref<engine::Transform> animRoot;
    int bodyPartMass = 0;
    float jointAngularDamping = 0;
    float Stiffness = 0;
    float launchVelocityMultiplier = 0;
    std::vector<engine::Ref<engine::Transform>> allAnimTrans;
    std::vector<engine::Ref<engine::ConfigurableJoint>> confJoints;

    void Start() override;

    // Poses the ragdoll as the rider, then its jointed limbs as the animated copy.
    void CopyInitialPositions();
    void PopulateArrays();
    void AddJointFollowScript();

    static void describe(engine::Describe<RagdollJointImitation>& d);

private:
    BicycleController* thrownFrom() const;
    void takeRiderPlace();
};
