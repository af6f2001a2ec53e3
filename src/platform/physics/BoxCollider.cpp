/*
 * Tests points and measures volume against the box's scaled size, in a frame where rotation and
 * position are already undone.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

bool BoxCollider::containsPoint(Vector3 worldPoint) const {
    const Vector3 local = toShapeSpace(worldPoint, center);
    const Vector3 half = Vector3::Scale(size, transform().lossyScale()) * 0.5f;
    // Mirrored scales make half negative, hence the abs; points exactly on a face count as
    // outside.
    return std::abs(local.x) < std::abs(half.x) && std::abs(local.y) < std::abs(half.y) &&
           std::abs(local.z) < std::abs(half.z);
}

float BoxCollider::volume() const {
    const Vector3 scaled = Vector3::Scale(size, transform().lossyScale());
    return std::abs(scaled.x * scaled.y * scaled.z);
}

}  // namespace engine
