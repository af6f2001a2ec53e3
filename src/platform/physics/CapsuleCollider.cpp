/*
 * Reduces a capsule to a scaled radius and a middle segment, from which both the point test and
 * the volume follow.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

namespace {

int axisIndex(CapsuleCollider::Direction direction) {
    // The enumerators' order matches the vector component indices 0, 1 and 2.
    return static_cast<int>(direction);
}

}  // namespace

float CapsuleCollider::scaledRadius() const {
    const Vector3 scale = transform().lossyScale();
    const int axis = axisIndex(direction);
    float largest = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) largest = std::max(largest, std::abs(scale[i]));
    return radius * largest;
}

float CapsuleCollider::scaledCylinderLength() const {
    const float length = height * std::abs(transform().lossyScale()[axisIndex(direction)]);
    // A height below twice the radius leaves no middle part, and the shape becomes a sphere.
    return std::max(0.0f, length - 2 * scaledRadius());
}

bool CapsuleCollider::containsPoint(Vector3 worldPoint) const {
    Vector3 local = toShapeSpace(worldPoint, center);
    const int axis = axisIndex(direction);
    const float half = scaledCylinderLength() * 0.5f;
    // Collapses the middle part to a point: with half 0.5, an axis offset of 0.8 becomes 0.3,
    // leaving a plain sphere test.
    local[axis] = std::max(0.0f, std::abs(local[axis]) - half);
    const float r = scaledRadius();
    return local.sqrMagnitude() < r * r;
}

float CapsuleCollider::volume() const {
    const float r = scaledRadius();
    return 3.14159265f * r * r * (scaledCylinderLength() + 4.0f / 3.0f * r);
}

}  // namespace engine
