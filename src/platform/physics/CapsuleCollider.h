#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height counts the end caps, so it is at least 2 × radius.
class CapsuleCollider final : public Collider {
public:
    enum class Direction { X, Y, Z };

    Vector3 center = Vector3::zero();
    float radius = 0.5f;
    float height = 2;
    Direction direction = Direction::Y;

    float scaledRadius() const;
    // Length of the straight middle part, scaled.
    float scaledCylinderLength() const;
    bool containsPoint(Vector3 worldPoint) const override;
    float volume() const override;

    static void describe(Describe<CapsuleCollider>& d) {
        d.inherit<Collider>()
            .field("center", &CapsuleCollider::center)
            .field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }
};

template <>
struct EnumNames<CapsuleCollider::Direction> {
    static inline const EnumInfo info{{"X", "Y", "Z"}};
};

}  // namespace engine
