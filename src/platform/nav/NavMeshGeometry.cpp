#include "platform/nav/NavMeshGeometry.h"

#include "platform/core/Transform.h"

namespace engine {

void NavMeshGeometry::addTriangles(const std::vector<Vector3>& points,
                                   const std::vector<int>& indices, bool walkableSurface) {
    const int base = vertexCount();
    for (Vector3 point : points) vertices.insert(vertices.end(), {point.x, point.y, point.z});
    const int count = static_cast<int>(points.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        triangles.insert(triangles.end(), {base + a, base + b, base + c});
        walkable.push_back(walkableSurface);
    }
}

void NavMeshGeometry::addBox(const Transform& transform, Vector3 center, Vector3 size,
                             bool walkableSurface) {
    const Vector3 half = size * 0.5f;
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners.push_back(transform.TransformPoint(center + Vector3::Scale(half, sign)));
    }
    // Corner i has x from bit 0, y from bit 1, z from bit 2; each face winds clockwise seen
    // from outside.
    static const std::vector<int> faces = {
        2, 6, 7, 2, 7, 3,  // top
        0, 1, 5, 0, 5, 4,  // bottom
        0, 2, 3, 0, 3, 1,  // back (-z)
        4, 5, 7, 4, 7, 6,  // front (+z)
        0, 4, 6, 0, 6, 2,  // left (-x)
        1, 3, 7, 1, 7, 5,  // right (+x)
    };
    addTriangles(corners, faces, walkableSurface);
}

}  // namespace engine
