#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere around center; the radius grows with the object's largest scale axis.
class SphereCollider final : public Collider {
public:
    Vector3 center = Vector3::zero();
    float radius = 0.5f;

    float scaledRadius() const;
    bool containsPoint(Vector3 worldPoint) const override;
    float volume() const override;

    static void describe(Describe<SphereCollider>& d) {
        d.inherit<Collider>()
            .field("center", &SphereCollider::center)
            .field("radius", &SphereCollider::radius);
    }
};

}  // namespace engine
