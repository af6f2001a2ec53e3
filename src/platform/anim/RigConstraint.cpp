/*
 * Gives each constraint a fixed starting pose: preparePose captures on its first call and restores
 * on later ones, until forgetPose clears the flag and the next call captures again.
 */
#include "platform/anim/RigConstraint.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace engine {

void WeightedTransform::describe(Describe<WeightedTransform>& d) {
    d.field("transform", &WeightedTransform::transform).field("weight", &WeightedTransform::weight);
}

void RigConstraint::describe(Describe<RigConstraint>& d) {
    d.field("weight", &RigConstraint::weight_);
}

void RigConstraint::preparePose() {
    if (captured_) {
        restorePose();
        return;
    }
    capturePose();
    captured_ = true;
}

}  // namespace engine
