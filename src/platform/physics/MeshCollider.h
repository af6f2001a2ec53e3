#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A static triangle mesh (level geometry). Triangles are index triples into vertices, in the
// object's local space; rays do not hit the back of a triangle. On a moving body it acts as
// a kinematic shape only: triangle meshes get no mass of their own.
class MeshCollider final : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    // A mesh is hollow: no point is inside it.
    bool containsPoint(Vector3) const override { return false; }
    float volume() const override { return 0; }

    static void describe(Describe<MeshCollider>& d) {
        d.inherit<Collider>()
            .field("vertices", &MeshCollider::vertices)
            .field("triangles", &MeshCollider::triangles);
    }
};

}  // namespace engine
