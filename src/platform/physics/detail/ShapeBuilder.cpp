/*
 * Turns a collider's fields and its object's scale into a Bullet shape owned by the collider's
 * record. The scale is worked into the shape's dimensions or vertices, so a change of scale needs
 * a new build. The centre is not part of the shape: it is handed out separately, for the caller to
 * place the shape with. Each kind of collider ends up with some shape, a tiny sphere if nothing
 * better can be made.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/LargeBoxContacts.h"

namespace engine::detail {

namespace {

// Bullet rejects zero-sized shapes; a degenerate collider still gets a tiny one.
constexpr float kSmallest = 0.001f;

std::unique_ptr<btCollisionShape> capsuleShape(const CapsuleCollider& capsule) {
    const float radius = std::max(kSmallest, capsule.scaledRadius());
    // Bullet's capsule length covers only the part between the centres of the end spheres: radius
    // 0.5 and length 1 make a capsule 2 long overall.
    const float length = capsule.scaledCylinderLength();
    switch (capsule.direction) {
        case CapsuleCollider::Direction::X:
            return std::make_unique<btCapsuleShapeX>(radius, length);
        case CapsuleCollider::Direction::Y:
            return std::make_unique<btCapsuleShape>(radius, length);
        case CapsuleCollider::Direction::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, length);
    }
    return std::make_unique<btCapsuleShape>(radius, length);
}

void meshShape(const MeshCollider& mesh, ColliderRecord& record) {
    const Vector3 scale = mesh.transform().lossyScale();
    auto triangles = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(mesh.vertices.size());
    // Indices left over after the last full triple are ignored, so 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // One bad index drops its whole triangle, before it can read outside the vertices.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        triangles->addTriangle(toBullet(Vector3::Scale(mesh.vertices[a], scale)),
                               toBullet(Vector3::Scale(mesh.vertices[b], scale)),
                               toBullet(Vector3::Scale(mesh.vertices[c], scale)));
    }
    if (triangles->getNumTriangles() == 0) {
        record.shape = std::make_unique<btSphereShape>(kSmallest);
        return;
    }
    record.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // The shape refers to the triangles without owning them, so the record must keep both. Setting
    // the shape first also means that on a rebuild the old shape goes before the triangles it
    // reads.
    record.mesh = std::move(triangles);
}

}  // namespace

Vector3 shapeCenter(const Collider& collider) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) return box->center;
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return sphere->center;
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) return capsule->center;
    // A mesh's vertices are already relative to its object's origin.
    return Vector3::zero();
}

void buildShape(const Collider& collider, ColliderRecord& record) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vector3 half = Vector3::Scale(box->size, box->transform().lossyScale()) * 0.5f;
        // Mirrored scales give negative halves, hence the absolute values. Size (2, 0, 2) at scale
        // (1, 1, -1) becomes (1, 0.001, 1).
        half = {std::max(kSmallest, std::abs(half.x)), std::max(kSmallest, std::abs(half.y)),
                std::max(kSmallest, std::abs(half.z))};
        const btVector3 extents = toBullet(half);
        // A box far larger than any body, standing on its own, meets bodies face by face.
        if (!record.attached && !box->isTrigger && LargeBoxContacts::isLarge(extents))
            record.shape = std::make_unique<LargeBoxShape>(extents);
        else
            record.shape = std::make_unique<btBoxShape>(extents);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        record.shape = std::make_unique<btSphereShape>(std::max(kSmallest, sphere->scaledRadius()));
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        record.shape = capsuleShape(*capsule);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        meshShape(*mesh, record);
    } else {
        record.shape = std::make_unique<btSphereShape>(kSmallest);
    }
}

}  // namespace engine::detail
