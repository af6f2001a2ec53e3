/*
 * Drives a two-wheeled body on WheelColliders and checks that it speeds up, brakes, steers and
 * stands still without falling over. Each test calls motorbike() once, which builds the floor, the
 * body, both wheels and the rider component that holds it level, then lets it settle before
 * setting torque, brake or steering on the wheels through the rider's pointers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

using namespace engine;

namespace {

// Keeps a two-wheeler up the way the game's motorbike controller does: every physics step its
// rotation about z is frozen, its centre of mass lowered and its angular drag raised on the
// ground; every frame its roll is turned back to level.
class UprightRider : public Component {
public:
    // All three pointers must be set before the first step, since FixedUpdate uses them unchecked.
    Rigidbody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
    Vector3 ridingCentre{0, -0.2f, 0};

    // The settings are written again each step, replacing any constraints set elsewhere. One wheel
    // on the ground is enough for the high angular drag of 10; with both in the air it drops to 1.
    void FixedUpdate() override {
        body->constraints = RigidbodyConstraints::FreezeRotationZ;
        body->setCenterOfMass(ridingCentre);
        body->angularDrag = front->isGrounded() || rear->isGrounded() ? 10 : 1;
    }
    void Update() override {
        const float roll = transform().localEulerAngles().z;
        // Multiplying on the right turns the body about its own z axis, so a roll of 3 degrees is
        // met by -3 while heading and pitch stay.
        transform().setRotation(transform().rotation() * Quaternion::Euler(0, 0, -roll));
    }
};

class MotorbikeTest : public PhysicsFixture {
protected:
    UprightRider* rider = nullptr;

    // A 200 kg motorbike, 1.3 m between its axles, dropped just above its resting height.
    Rigidbody& motorbike() {
        floor();
        // The box's underside starts at 0.55 - 0.2 = 0.35 m above the floor, which leaves the
        // wheels to carry it.
        Rigidbody& body = boxBody("motorbike", {0, 0.55f, 0}, 200, {0.3f, 0.4f, 1.6f});
        rider = &world.add<UprightRider>(body.gameObject());
        rider->body = &body;
        rider->front = &wheel(body, 0.65f);
        rider->rear = &wheel(body, -0.65f);
        return body;
    }
    WheelCollider& wheel(Rigidbody& body, float along) {
        auto& wheel = world.make<WheelCollider>("wheel", &body.gameObject());
        wheel.transform().setLocalPosition({0, -0.1f, along});
        wheel.radius = 0.3f;
        wheel.mass = 15;
        wheel.suspensionDistance = 0.2f;
        return wheel;
    }
    // Signed speed along the body's own z: negative in reverse, and blind to sideways sliding.
    float forwardSpeed(const Rigidbody& body) const {
        return Vector3::Dot(body.velocity(), body.transform().forward());
    }
    // The y of the up vector is the cosine of the tilt, so 0.98 allows about 11 degrees, pitch as
    // well as roll.
    static bool upright(const Rigidbody& body) { return body.transform().up().y > 0.98f; }
};

TEST_F(MotorbikeTest, DrivesOnTheRearWheelAndBrakesToAStop) {
    Rigidbody& body = motorbike();
    steps(50);
    // A wheel in the air couldn't push or brake the body, so the test ends here if either has not
    // landed.
    ASSERT_TRUE(rider->front->isGrounded() && rider->rear->isGrounded());
    // 150 N·m at a radius of 0.3 m is 500 N, at best about 2.5 m/s² for 200 kg. Three seconds of
    // that would give 7.5 m/s, so the bound of 4 leaves room for losses.
    rider->rear->motorTorque = 150;
    steps(150);
    EXPECT_GT(forwardSpeed(body), 4);
    EXPECT_GT(body.transform().position().z, 4);
    EXPECT_NEAR(body.transform().position().x, 0, 0.05f);
    EXPECT_TRUE(upright(body));

    // The drive is cut first, or it would work against the brakes.
    rider->rear->motorTorque = 0;
    rider->front->brakeTorque = rider->rear->brakeTorque = 400;
    steps(200);
    EXPECT_LT(body.velocity().magnitude(), 0.05f);
    EXPECT_TRUE(upright(body));
}

TEST_F(MotorbikeTest, SteeringTheFrontWheelTurnsRight) {
    Rigidbody& body = motorbike();
    steps(50);
    rider->rear->motorTorque = 100;
    rider->front->steerAngle = 15;
    steps(200);
    const float heading = body.transform().eulerAngles().y;
    EXPECT_GT(heading, 10);
    // The heading is read as 0 to 360 degrees, so a slight left turn would show as something like
    // 350 and fail here.
    EXPECT_LT(heading, 180);
    EXPECT_GT(body.transform().position().x, 0.5f);
    EXPECT_TRUE(upright(body));
}

TEST_F(MotorbikeTest, RestingMotorbikeStaysWithinACentimetreForTenSeconds) {
    Rigidbody& body = motorbike();
    steps(100);
    // Taken after two seconds of settling, so only later creep counts, in any direction.
    const Vector3 start = body.transform().position();
    steps(500);
    EXPECT_LT(Vector3::Distance(body.transform().position(), start), 0.01f);
    EXPECT_TRUE(upright(body));
}

}  // namespace
