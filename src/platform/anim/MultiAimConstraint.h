#pragma once

#include <vector>

#include "platform/anim/RigConstraint.h"
#include "platform/core/ValueTypes.h"
#include "platform/math/Quaternion.h"

namespace engine {

enum class AimAxis { X, XNegative, Y, YNegative, Z, ZNegative };

template <>
struct EnumNames<AimAxis> {
    static inline const EnumInfo info{{"X", "XNegative", "Y", "YNegative", "Z", "ZNegative"}};
};

// Turns the constrained object so that its aim axis points at the weighted mean of its
// sources' positions, by the shortest turn.
class MultiAimConstraint final : public RigConstraint {
public:
    Ref<Transform> constrainedObject;
    std::vector<WeightedTransform> sourceObjects;
    AimAxis aimAxis = AimAxis::Z;

    void solve(float weight) override;
    void capturePose() override;

    static void describe(Describe<MultiAimConstraint>& d);

private:
    void restorePose() override;

    Quaternion rotation_;
};

}  // namespace engine
