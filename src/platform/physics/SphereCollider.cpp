/*
 * Sizes a sphere collider in world units and derives its containment test and volume from that one
 * scaled radius.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

float SphereCollider::scaledRadius() const {
    const Vector3 scale = transform().lossyScale();
    // Absolute values keep mirrored objects positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

bool SphereCollider::containsPoint(Vector3 worldPoint) const {
    const float r = scaledRadius();
    // Comparing squares avoids a root; a point exactly on the surface is outside.
    return toShapeSpace(worldPoint, center).sqrMagnitude() < r * r;
}

float SphereCollider::volume() const {
    const float r = scaledRadius();
    return 4.18879f * r * r * r;
}

}  // namespace engine
