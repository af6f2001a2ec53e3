#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

using namespace engine;

namespace {

class WheelColliderTest : public PhysicsFixture {
protected:
    // A 1,000 kg car with four wheels at its corners, resting on the floor.
    Rigidbody& car(std::vector<WheelCollider*>& wheels) {
        floor();
        Rigidbody& body = boxBody("car", {0, 0.9f, 0}, 1000, {1.8f, 0.6f, 4});
        for (Vector3 corner : {Vector3{-0.8f, 0, 1.4f}, Vector3{0.8f, 0, 1.4f},
                               Vector3{-0.8f, 0, -1.4f}, Vector3{0.8f, 0, -1.4f}}) {
            auto& wheel = world.make<WheelCollider>("wheel", &body.gameObject());
            wheel.transform().setLocalPosition(corner);
            wheel.radius = 0.35f;
            wheel.suspensionDistance = 0.3f;
            wheels.push_back(&wheel);
        }
        return body;
    }
};

TEST_F(WheelColliderTest, CarAcceleratesWithMotorTorqueAndStopsWithBrakes) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& body = car(wheels);
    steps(50);
    for (WheelCollider* wheel : wheels) {
        EXPECT_TRUE(wheel->isGrounded());
        wheel->motorTorque = 400;
    }
    steps(150);
    const float speed = body.velocity().z;
    EXPECT_GT(speed, 3);
    EXPECT_GT(wheels[0]->rpm(), 0);
    for (WheelCollider* wheel : wheels) {
        wheel->motorTorque = 0;
        wheel->brakeTorque = 3000;
    }
    steps(200);
    EXPECT_NEAR(body.velocity().magnitude(), 0, 0.05f);
}

TEST_F(WheelColliderTest, ResitingCarStaysWithinACentimetreForTenSeconds) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& body = car(wheels);
    steps(100);
    const Vector3 start = body.transform().position();
    steps(500);
    EXPECT_LT(Vector3::Distance(body.transform().position(), start), 0.01f);
}

TEST_F(WheelColliderTest, SteeringTurnsTheCar) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& body = car(wheels);
    steps(50);
    for (WheelCollider* wheel : wheels) wheel->motorTorque = 300;
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
    steps(200);
    // Positive steer turns toward +x (right).
    EXPECT_GT(body.transform().position().x, 0.5f);
    EXPECT_GT(body.transform().eulerAngles().y, 5);
}

TEST_F(WheelColliderTest, SidewaysSlipGrowsWhenTheBodyIsPushedSideways) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& body = car(wheels);
    steps(50);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.sidewaysSlip, 0, 0.01f);
    body.setVelocity({3, 0, 0});
    steps(1);
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_GT(std::abs(hit.sidewaysSlip), 0.5f);
    EXPECT_GT(hit.force, 1000);
}

}  // namespace
