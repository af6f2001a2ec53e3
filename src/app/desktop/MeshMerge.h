#pragma once

#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace app::desktop {

// One mesh placed in the world by its object's matrix.
struct PlacedMesh {
    const engine::Mesh* mesh = nullptr;
    engine::Matrix4x4 localToWorld;
};

// The placed meshes as one mesh in world space: positions carried by each matrix, normals by
// its inverse transpose (smooth ones made first where a mesh has none), colours white and
// texture coordinates zero where a mesh has none, and the triangles of a mirrored placement
// turned over so that their fronts still face out. Meshes that cannot be drawn are left out.
engine::Mesh mergeInWorld(const std::vector<PlacedMesh>& parts);

// Normals made smooth from the faces, for a mesh that has none.
std::vector<engine::Vector3> smoothNormals(const engine::Mesh& mesh);

}  // namespace app::desktop
