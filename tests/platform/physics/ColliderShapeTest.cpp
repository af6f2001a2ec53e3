/*
 * Drops capsules and boxes onto floors and casts rays at a triangle mesh, to check that collider
 * shapes have the size, scale and facing their settings describe. A resting height shows the size
 * of a shape: the object's origin ends up above the floor by the shape's extent below it.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

class ColliderShapeTest : public PhysicsFixture {
protected:
    // A 20 m square of two triangles at height 0, facing up.
    MeshCollider& meshFloor() {
        auto& mesh = world.make<MeshCollider>("ground");
        mesh.vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
        // The order of the indices decides which side is the front: clockwise seen from above
        // faces up. Reversed, rays from above would meet the back, which they pass through.
        mesh.triangles = {0, 1, 2, 0, 2, 3};
        return mesh;
    }
};

struct CapsuleCase {
    CapsuleCollider::Direction direction;
    float radius, height, scale;
    float restingHeight;  // of the object's origin
};

TEST_F(ColliderShapeTest, CapsulesRestOnTheirScaledRadiusOrEnd) {
    using Direction = CapsuleCollider::Direction;
    // A lying capsule rests at radius times scale, 0.25 * 2 = 0.5 for the second. A standing one
    // rests at half its height, 3 / 2 = 1.5, as the height counts the end caps.
    const CapsuleCase cases[] = {
        {Direction::X, 0.5f, 3, 1, 0.5f},   // lying along x
        {Direction::Z, 0.25f, 2, 2, 0.5f},  // lying along z, scaled twice over
        {Direction::Y, 0.5f, 3, 1, 1.5f},   // standing on an end cap
    };
    floor();
    for (const CapsuleCase& c : cases) {
        GameObject& object = place("capsule", {0, 3, 0});
        object.transform().setLocalScale(Vector3::one() * c.scale);
        auto& capsule = world.add<CapsuleCollider>(object);
        capsule.direction = c.direction;
        capsule.radius = c.radius;
        capsule.height = c.height;
        auto& body = world.add<Rigidbody>(object);
        body.constraints = RigidbodyConstraints::FreezeRotation;  // standing stays standing
        steps(100);
        EXPECT_NEAR(object.transform().position().y, c.restingHeight, 0.02f)
            << static_cast<int>(c.direction);
        world.scene().Destroy(object);
        // Lets the destroyed capsule go before the next one is dropped in the same place.
        steps(1);
    }
}

TEST_F(ColliderShapeTest, BoxRestsOnAStaticTriangleMesh) {
    meshFloor();
    // Well away from the diagonal that the two triangles share, over the second of them.
    Rigidbody& box = boxBody("box", {2, 2, -3});
    steps(100);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().position().x, 2, 0.01f);
    EXPECT_LT(box.velocity().magnitude(), 0.01f);
}

TEST_F(ColliderShapeTest, RaysHitTheFrontOfAMeshOnly) {
    MeshCollider& mesh = meshFloor();
    // Raising the object by 1 makes the expected distance 5 - 1 = 4, so the ray must use the mesh
    // where its transform puts it.
    mesh.transform().setPosition({0, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world.scene(), {3, 5, 4}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(world.scene(), {3, -5, 4}, Vector3::up()));
    EXPECT_FALSE(Physics::Raycast(world.scene(), {30, 5, 4}, Vector3::down()));
}

}  // namespace
