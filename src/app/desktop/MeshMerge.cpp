/*
 * Flattens placed meshes by appending each part's vertices to shared arrays and shifting its
 * triangle indices to match. A part's matrix moves its points, the inverse of that matrix turns
 * its normals, and the sign of its determinant decides the winding. Normals are computed from the
 * faces only for a part that brings none. Nothing is kept between calls.
 */
#include "app/desktop/MeshMerge.h"

namespace app::desktop {
namespace {

// Only the sign matters to the caller: a scale of (-1, 1, 1) gives -1, a mirrored placement, while
// a plain rotation gives 1.
float determinant3x3(const engine::Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// With x stretched by 2, inverse(0, 0) is 0.5, so a normal along (1, 1, 0) leans to (0.5, 1, 0)
// before normalizing and stays square to the stretched surface.
engine::Vector3 carryNormal(const engine::Matrix4x4& inverse, engine::Vector3 n) {
    // The inverse transpose: rows of the inverse become columns.
    return engine::Vector3(inverse(0, 0) * n.x + inverse(1, 0) * n.y + inverse(2, 0) * n.z,
                           inverse(0, 1) * n.x + inverse(1, 1) * n.y + inverse(2, 1) * n.z,
                           inverse(0, 2) * n.x + inverse(1, 2) * n.y + inverse(2, 2) * n.z)
        .normalized();
}

}  // namespace

std::vector<engine::Vector3> smoothNormals(const engine::Mesh& mesh) {
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    std::vector<engine::Vector3> normals(vertices.size(), engine::Vector3::zero());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles[i]);
        const auto b = static_cast<std::size_t>(triangles[i + 1]);
        const auto c = static_cast<std::size_t>(triangles[i + 2]);
        // Clockwise front faces in left-handed space: this cross product points outwards.
        const engine::Vector3 face =
            engine::Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is as long as twice the triangle's area, so adding it unnormalized
        // lets large faces weigh more at a shared vertex.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& normal : normals) normal = normal.normalized();
    return normals;
}

engine::Mesh mergeInWorld(const std::vector<PlacedMesh>& parts) {
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Color> colours;
    std::vector<int> triangles;
    for (const PlacedMesh& part : parts) {
        const engine::Mesh& mesh = *part.mesh;
        if (!mesh.drawable() || mesh.triangles().empty()) continue;
        const engine::Matrix4x4 inverse = part.localToWorld.inverse();
        const std::vector<engine::Vector3> own =
            mesh.normals().empty() ? smoothNormals(mesh) : mesh.normals();
        // Indices count from the start of the merged arrays: after a part of 4 vertices, the next
        // part's index 0 becomes 4.
        const int first = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
            vertices.push_back(part.localToWorld.MultiplyPoint3x4(mesh.vertices()[i]));
            normals.push_back(carryNormal(inverse, own[i]));
            // Every array gets one entry per vertex, filled in where the mesh has none, so that
            // all four stay in step across parts.
            uv.push_back(mesh.uv().empty() ? engine::Vector2::zero() : mesh.uv()[i]);
            colours.push_back(mesh.colors().empty() ? engine::Color::white() : mesh.colors()[i]);
        }
        const bool mirrored = determinant3x3(part.localToWorld) < 0;
        const auto& ownTriangles = mesh.triangles();
        for (std::size_t i = 0; i + 2 < ownTriangles.size(); i += 3) {
            triangles.push_back(first + ownTriangles[i]);
            // Mirroring reverses the winding, so (0, 1, 2) is written as (0, 2, 1).
            triangles.push_back(first + ownTriangles[mirrored ? i + 2 : i + 1]);
            triangles.push_back(first + ownTriangles[mirrored ? i + 1 : i + 2]);
        }
    }
    engine::Mesh merged;
    merged.setVertices(std::move(vertices));
    merged.setNormals(std::move(normals));
    merged.setUV(std::move(uv));
    merged.setColors(std::move(colours));
    merged.setTriangles(std::move(triangles));
    return merged;
}

}  // namespace app::desktop
