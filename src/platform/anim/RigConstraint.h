#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Mathf.h"

namespace engine {

class Transform;
template <class T>
class Describe;

// A source object with its share in a weighted constraint; the weight counts clamped to 0..1.
struct WeightedTransform {
    Ref<Transform> transform;
    float weight = 1;
    static void describe(Describe<WeightedTransform>& d);
};

// Base of the rig constraints. The weight keeps only values clamped to 0..1, whether set in
// code or in a scene file. Each solve starts from the pose the driven bones had when the
// constraint first ran (the stand-in for the animated pose, as clips carry no curves here),
// so a weight below 1 blends the same way every frame instead of creeping.
class RigConstraint : public Behaviour {
public:
    float weight() const { return Mathf::Clamp01(weight_); }
    void setWeight(float weight) { weight_ = Mathf::Clamp01(weight); }

    // Rig weight times this weight, above 0. Called by the rig builder after the animators.
    virtual void solve(float weight) = 0;
    // Takes the bones' present pose as the pose later solves start from.
    virtual void capturePose() = 0;

    static void describe(Describe<RigConstraint>& d);

protected:
    // Captures on the first solve, then puts the captured pose back.
    void preparePose();

private:
    float weight_ = 1;
    bool captured_ = false;

    virtual void restorePose() = 0;

    friend class Rig;
    void forgetPose() { captured_ = false; }
};

}  // namespace engine
