#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class Transform;

// Triangles a navigation mesh is built from, in world space. Walkable triangles offer ground
// where their slope allows; the others only block (walls, obstacles). Front faces wind
// clockwise seen from above, as meshes do in this left-handed world.
struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices each
    std::vector<bool> walkable;   // one per triangle

    void addTriangles(const std::vector<Vector3>& points, const std::vector<int>& indices,
                      bool walkableSurface);
    // A box of the given centre and size in the transform's local space.
    void addBox(const Transform& transform, Vector3 center, Vector3 size, bool walkableSurface);
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace engine
