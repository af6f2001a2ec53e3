/*
 * Drives a four-wheeled car through input overrides and checks its speed, steering, braking and
 * parked behaviour. The fixture builds the car above a floor and lets it settle, so each test
 * begins with a car at rest. A test then holds an axis or a key, steps the world and reads the
 * body's velocity and the torques and angles on the wheel colliders. Held input stays in force
 * until it is replaced, which several tests rely on when they change one control and leave another
 * pressed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "packages/vehicle/CarController.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "support/TestWorld.h"

using engine::Vector3;
using packages::CarController;
using testing_support::TestWorld;

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

// A 1,000 kg car on four wheel colliders, resting on a floor, its controller driving it.
class CarControllerTest : public ::testing::Test {
protected:
    CarControllerTest() {
        engine::GameObject& floor = world.object("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        world.add<engine::BoxCollider>(floor).size = {400, 1, 400};
        engine::GameObject& object = world.object("Car");
        object.transform().setPosition({0, 0.9f, 0});
        world.add<engine::BoxCollider>(object).size = {1.8f, 0.6f, 4};
        body = &world.add<engine::Rigidbody>(object);
        body->mass = 1000;
        car = &world.add<CarController>(object);
        // The order fixes the indices used in the tests: 0 and 1 are the front left and right
        // wheels, 2 and 3 the rear ones. Colliders and models are appended in pairs, so the same
        // index names both. The corners at z = 1.4 and -1.4 give a wheelbase of 2.8.
        for (Vector3 corner : {Vector3{-0.8f, 0, 1.4f}, Vector3{0.8f, 0, 1.4f},
                               Vector3{-0.8f, 0, -1.4f}, Vector3{0.8f, 0, -1.4f}}) {
            auto& wheel = world.make<engine::WheelCollider>("Wheel", &object);
            wheel.transform().setLocalPosition(corner);
            wheel.radius = 0.35f;
            car->wheelColliders.emplace_back(&wheel);
            car->wheelModels.emplace_back(&world.object("WheelModel").transform());
        }
        steps(50);  // settle on the springs
    }

    void steps(int count) { world.frames(count, kStep); }
    // Signed, so it turns negative when the car reverses.
    float forwardSpeed() const {
        return Vector3::Dot(body->velocity(), body->transform().forward());
    }
    void hold(const char* axis, float value) { world.input().setAxisOverride(axis, value); }

    TestWorld world;
    engine::Rigidbody* body = nullptr;
    CarController* car = nullptr;
};

TEST_F(CarControllerTest, ThrottleDrivesForwardAndTheWheelModelsFollowTheirColliders) {
    hold("Vertical", 1);
    steps(150);
    EXPECT_GT(forwardSpeed(), 3);
    EXPECT_NEAR(body->transform().position().x, 0, 0.1f);
    // The controller's speed is in km/h while the velocity is in m/s: 10 m/s reads as 36.
    EXPECT_NEAR(car->speed, body->velocity().magnitude() * 3.6f, 0.5f);
    EXPECT_EQ(car->wheelColliders[0]->motorTorque, 0) << "front wheels roll free";
    EXPECT_EQ(car->wheelColliders[2]->motorTorque, car->motorTorque);
    Vector3 position;
    engine::Quaternion rotation;
    car->wheelColliders[3]->GetWorldPose(position, rotation);
    EXPECT_LT(Vector3::Distance(car->wheelModels[3]->position(), position), 0.05f);
}

// Full lock at a standstill; at speed only the lock whose circle asks for the cornering
// acceleration (tan a = wheelbase × acceleration / v²).
TEST_F(CarControllerTest, HorizontalSteersTheFrontWheelsToTheRightLessAsTheCarGoesFaster) {
    hold("Horizontal", 1);
    // Gives the steering 0.6 s to reach full lock.
    steps(30);
    EXPECT_FLOAT_EQ(car->wheelColliders[0]->steerAngle, car->maximumSteerAngle);
    EXPECT_EQ(car->wheelColliders[2]->steerAngle, 0);
    hold("Vertical", 1);
    steps(200);
    EXPECT_GT(body->transform().position().x, 0.5f);
    EXPECT_GT(body->transform().eulerAngles().y, 5);
    // A slight turn to the left would read just under 360 and pass the lower bound alone, so this
    // bound makes sure that the turn is to the right.
    EXPECT_LT(body->transform().eulerAngles().y, 180);
    const float v = forwardSpeed();
    ASSERT_GT(v, 5);
    // 2.8 is the wheelbase and 57.29578 turns radians into degrees. With an acceleration of 5, for
    // instance, 10 m/s gives atan(0.14), about 8 degrees, and 20 m/s about 2.
    const float eased = std::atan(2.8f * car->maximumCorneringAcceleration / (v * v)) * 57.29578f;
    EXPECT_LT(car->wheelColliders[0]->steerAngle, car->maximumSteerAngle);
    EXPECT_NEAR(car->wheelColliders[0]->steerAngle, eased, 1.0f);
}

TEST_F(CarControllerTest, ReverseInputBrakesAMovingCarToAStop) {
    hold("Vertical", 1);
    steps(150);
    hold("Vertical", -1);
    int stepsToStop = 0;
    // The cap of 500 steps ends the loop even if the car never slows down.
    while (forwardSpeed() > 0.5f && stepsToStop < 500) {
        steps(1);
        ++stepsToStop;
    }
    EXPECT_LT(stepsToStop, 150) << "brakes, not coasting";
    EXPECT_GT(car->wheelColliders[0]->brakeTorque, 0);
    steps(200);
    EXPECT_LT(forwardSpeed(), -0.5f) << "from standing the same input reverses";
}

TEST_F(CarControllerTest, HandBrakeHoldsTheCar) {
    hold("Vertical", 1);
    steps(150);
    // The throttle is still held at full, so the hand brake has to win over it and cut the motor
    // as well.
    world.input().keyDown(engine::KeyCode::Space);
    steps(300);
    EXPECT_NEAR(body->velocity().magnitude(), 0, 0.05f);
    EXPECT_EQ(car->wheelColliders[2]->motorTorque, 0);
}

TEST_F(CarControllerTest, SpeedStaysWithinMaximumSpeed) {
    // The limit is in km/h like speed, so 30 means about 8.3 m/s.
    car->maximumSpeed = 30;
    hold("Vertical", 1);
    float fastest = 0;
    for (int i = 0; i < 500; ++i) {
        steps(1);
        // The peak is kept because a brief overshoot could be gone by the last step.
        fastest = std::max(fastest, car->speed);
    }
    // Shows that the car really reached its limit; without this a car that hardly moved would
    // pass.
    EXPECT_GT(fastest, 28);
    EXPECT_LT(fastest, 31.5f) << "the motor cuts out at the limit";
}

TEST_F(CarControllerTest, ParkedOrStalledCarIgnoresTheInput) {
    for (bool disabled : {true, false}) {
        SCOPED_TRACE(disabled ? "controller disabled" : "engine off");
        car->setEnabled(!disabled);
        // Exactly one of the two conditions holds in each pass: first a disabled controller with
        // the engine running, then an enabled one with the engine off. Each must be enough by
        // itself.
        car->engineRunning = disabled;
        const Vector3 start = body->transform().position();
        hold("Vertical", 1);
        hold("Horizontal", 1);
        steps(150);
        EXPECT_LT(Vector3::Distance(body->transform().position(), start), 0.05f);
        EXPECT_EQ(car->wheelColliders[2]->motorTorque, 0);
        EXPECT_EQ(car->wheelColliders[0]->steerAngle, 0);
    }
}

}  // namespace
