/*
 * Turns a part of the model each frame along a direction worked out from two local positions.
 */
#include "motorbike/RearLookAt.h"

ENGINE_REGISTER_COMPONENT(RearLookAt);

void RearLookAt::Update() {
    const engine::Transform* aim = target.get();
    if (!aim) return;
    // Local positions are subtracted directly, which presumes both parts share a parent. The
    // result points from the target towards this part: own z 0 and target z 1 give -1.
    const engine::Vector3 along = position + transform().localPosition() - aim->localPosition();
    transform().setLocalRotation(engine::Quaternion::LookRotation(along, engine::Vector3::up()));
}

void RearLookAt::describe(engine::Describe<RearLookAt>& d) {
    d.field("target", &RearLookAt::target).field("position", &RearLookAt::position);
}
