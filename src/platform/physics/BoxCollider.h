#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box of the given size around center, both in the object's local (scaled) space.
class BoxCollider final : public Collider {
public:
    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();

    bool containsPoint(Vector3 worldPoint) const override;
    float volume() const override;

    static void describe(Describe<BoxCollider>& d) {
        d.inherit<Collider>()
            .field("center", &BoxCollider::center)
            .field("size", &BoxCollider::size);
    }
};

}  // namespace engine
