#pragma once

#include <vector>

#include "platform/anim/RigConstraint.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// Moves and turns the constrained object to the weighted blend of its sources' poses, as if
// it were the child of all of them at once.
class MultiParentConstraint final : public RigConstraint {
public:
    Ref<Transform> constrainedObject;
    std::vector<WeightedTransform> sourceObjects;
    bool constrainPosition = true;
    bool constrainRotation = true;

    void solve(float weight) override;
    void capturePose() override;

    static void describe(Describe<MultiParentConstraint>& d);

private:
    void restorePose() override;

    Vector3 position_;
    Quaternion rotation_;
};

}  // namespace engine
