#pragma once

#include "platform/anim/RigConstraint.h"
#include "platform/math/Quaternion.h"

namespace engine {

// Bends a root-mid-tip chain (upper arm, forearm, hand) so that the tip reaches the target,
// analytically in the plane of the chain, turned toward the hint when there is one. A target
// out of reach straightens the chain toward it.
class TwoBoneIKConstraint final : public RigConstraint {
public:
    Ref<Transform> root;
    Ref<Transform> mid;
    Ref<Transform> tip;
    Ref<Transform> target;
    Ref<Transform> hint;
    float targetPositionWeight = 1;
    float targetRotationWeight = 1;
    float hintWeight = 1;

    void solve(float weight) override;
    void capturePose() override;

    static void describe(Describe<TwoBoneIKConstraint>& d);

private:
    void restorePose() override;
    void bend(Vector3 goal);
    void aim(Vector3 goal);
    void turnTowardHint(Vector3 goal, float amount);

    Quaternion rootPose_, midPose_, tipPose_;
};

}  // namespace engine
