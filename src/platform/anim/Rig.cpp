/*
 * Solves the constraints found among this object's children, each at the rig's weight times its
 * own. The list is gathered on first use and kept until Build, which must be called to pick up
 * added or removed constraints.
 */
#include "platform/anim/Rig.h"

#include "platform/anim/RigConstraint.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

namespace engine {

void Rig::describe(Describe<Rig>& d) {
    d.field("weight", &Rig::weight_);
}

const std::vector<RigConstraint*>& Rig::constraints() {
    if (!gathered_) {
        constraints_ = GetComponentsInChildren<RigConstraint>(true);
        gathered_ = true;
    }
    return constraints_;
}

void Rig::Build() {
    gathered_ = false;
    for (RigConstraint* constraint : constraints()) constraint->forgetPose();
}

void Rig::Evaluate() {
    const float rigWeight = weight();
    if (rigWeight <= 0 || !isActiveAndEnabled()) return;
    for (RigConstraint* constraint : constraints()) {
        // Two weights of 0.5 solve at 0.25.
        const float combined = rigWeight * constraint->weight();
        if (combined > 0 && constraint->isActiveAndEnabled()) constraint->solve(combined);
    }
}

ENGINE_REGISTER_COMPONENT(Rig);

}  // namespace engine
