#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// A half-line from origin along a unit direction (what a camera casts through a screen point).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
