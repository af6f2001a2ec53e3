#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

// A body whose only colliders are on two child objects: a 1 m cube at x = −1 and a
// 3 × 2 × 1 m box at x = 2 reaching 0.5 m higher, both with their bottoms 0.5 m below the body.
class CompoundBodyTest : public PhysicsFixture {
protected:
    Rigidbody* body = nullptr;
    BoxCollider* small = nullptr;
    BoxCollider* large = nullptr;

    void SetUp() override {
        floor();
        GameObject& object = place("cart", {0, 2, 0});
        small = &world.make<BoxCollider>("small", &object);
        small->transform().setLocalPosition({-1, 0, 0});
        large = &world.make<BoxCollider>("large", &object);
        large->transform().setLocalPosition({2, 0.5f, 0});
        large->size = {3, 2, 1};
        body = &world.add<Rigidbody>(object);
        body->mass = 10;
    }
};

TEST_F(CompoundBodyTest, ChildCollidersRestTogetherOnTheirBottoms) {
    steps(150);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(body->transform().rotation(), Quaternion::identity()), 0.5f);
    EXPECT_EQ(small->attachedRigidbody(), body);
    EXPECT_EQ(large->attachedRigidbody(), body);
}

TEST_F(CompoundBodyTest, CentreOfMassIsTheVolumeWeightedCentreOfTheChildren) {
    steps(1);
    // (−1, 0, 0) × 1 m³ and (2, 0.5, 0) × 6 m³.
    const Vector3 expected{11.0f / 7, 3.0f / 7, 0};
    EXPECT_LT(Vector3::Distance(body->centerOfMass(), expected), 1e-4f);
    EXPECT_LT(
        Vector3::Distance(body->worldCenterOfMass(), body->transform().TransformPoint(expected)),
        1e-4f);
}

TEST_F(CompoundBodyTest, RaysReportTheChildColliderAndTheParentBody) {
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world.scene(), {2, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, large);
    EXPECT_EQ(hit.rigidbody, body);
}

}  // namespace
