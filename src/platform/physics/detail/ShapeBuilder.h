#pragma once

#include "platform/math/Vector3.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct ColliderRecord;

// Makes the record's Bullet shape from the collider's fields and its object's scale.
void buildShape(const Collider& collider, ColliderRecord& record);
// The collider's centre in its object's local (scaled) space.
Vector3 shapeCenter(const Collider& collider);

}  // namespace engine::detail
