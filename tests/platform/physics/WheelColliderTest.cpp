/*
 * Stands a car body on four wheel colliders over a static ground box and checks what suspension,
 * motor, brakes, steering and ground contact do to it. Most tests first step until the car has
 * settled, then change the wheels or the body and step again, because wheel state is worked out
 * during physics steps. The later tests cover the states in which the wheels do not push: a
 * kinematic body, a sleeping one, wheels switched off, and ground that is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

using namespace engine;

namespace {

class WheelColliderTest : public PhysicsFixture {
protected:
    // A 1,000 kg car with four wheels at its corners, dropped onto a ground box whose top is at
    // y = 0.
    Rigidbody& car(std::vector<WheelCollider*>& wheels, Vector3 at = {0, 0.9f, 0},
                   Vector3 groundSize = {200, 1, 200}) {
        // The centre is fixed at y = -0.5, so groundSize.y has to stay 1 for the top to lie at y =
        // 0.
        staticBox("ground", {0, -0.5f, 0}, groundSize);
        Rigidbody& body = boxBody("car", at, 1000, {1.8f, 0.6f, 4});
        // The order matters to callers: the two corners at z = 1.4 come first, so wheels[0] and
        // wheels[1] are the front pair that the steering test turns.
        for (Vector3 corner : {Vector3{-0.8f, 0, 1.4f}, Vector3{0.8f, 0, 1.4f},
                               Vector3{-0.8f, 0, -1.4f}, Vector3{0.8f, 0, -1.4f}}) {
            auto& wheel = world.make<WheelCollider>("wheel", &body.gameObject());
            wheel.transform().setLocalPosition(corner);
            wheel.radius = 0.35f;
            wheel.suspensionDistance = 0.3f;
            // Pointers are appended and the vector is not cleared, so each call needs a fresh one.
            // The wheels belong to the car's object and the pointers must not be used after it is
            // destroyed.
            wheels.push_back(&wheel);
        }
        return body;
    }
};

TEST_F(WheelColliderTest, CarAcceleratesWithMotorTorqueAndStopsWithBrakes) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& body = car(wheels);
    // The wheel centres start at 0.9 and the wheels reach 0.35 + 0.3 = 0.65 below them, so the car
    // falls 0.25 before the springs take any load. These steps let that bounce die down.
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
        // The motor torque stays as set until it is changed, so it is taken off as the brakes go
        // on; otherwise the two would work against each other.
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
    // Taken only after the car has settled, so the drop onto the springs doesn't count as drift.
    const Vector3 start = body.transform().position();
    steps(500);
    EXPECT_LT(Vector3::Distance(body.transform().position(), start), 0.01f);
}

TEST_F(WheelColliderTest, WheelsOnTheCitysVeryLargeGroundBoxRestAtTheirTargetCompression) {
    // The ground reaches 1000 each way from its centre. The spots are its middle, a place 100 from
    // two edges, and one with a fractional coordinate, so contact heights are checked both near
    // the origin and far from it.
    for (Vector3 at : {Vector3{0, 0.9f, 0}, Vector3{900, 0.9f, -900}, Vector3{-613.4f, 0.9f, 87}}) {
        std::vector<WheelCollider*> wheels;
        Rigidbody& body = car(wheels, at, {2000, 1, 2000});
        steps(150);
        const WheelCollider& wheel = *wheels[0];
        // targetPosition is a fraction of the suspension travel. With a fraction of 0.5, for
        // example, the target is 0.15 and the expected height of the body is 0.35 + 0.3 - 0.15 =
        // 0.5.
        const float target = wheel.suspensionSpring.targetPosition * wheel.suspensionDistance;
        // Resting on its springs the body stands a wheel radius plus the extended spring up.
        EXPECT_NEAR(body.transform().position().y, wheel.radius + wheel.suspensionDistance - target,
                    2e-3f)
            << at.x;
        for (WheelCollider* each : wheels) {
            WheelHit hit;
            ASSERT_TRUE(each->GetGroundHit(hit)) << at.x;
            EXPECT_NEAR(hit.point.y, 0, 1e-3f) << at.x;
            Vector3 centre;
            Quaternion turn;
            each->GetWorldPose(centre, turn);
            // The pose includes the suspension's travel, so the centre sits one radius above the
            // ground at y = 0 and not at the wheel object's own height.
            EXPECT_NEAR(centre.y, each->radius, 2e-3f) << at.x;
        }
        // The next round builds a car and a ground under the same names. Both are destroyed and a
        // step is run first, so that two grounds never overlap and the lookup by name has one
        // match.
        world.scene().Destroy(body.gameObject());
        world.scene().Destroy(*world.scene().Find("ground"));
        steps(1);
    }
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

// Code keeps pushing, driving and turning the car the whole time it is parked.
TEST_F(WheelColliderTest, ParkedKinematicCarGathersNoForceAndStartsFromRest) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& body = car(wheels);
    steps(50);
    body.isKinematic = true;
    steps(1);
    // Read after a step as a kinematic body, so the settled pose is final and can be compared
    // exactly after the loop.
    const Vector3 parked = body.transform().position();
    for (int i = 0; i < 500; ++i) {
        for (WheelCollider* wheel : wheels) wheel->motorTorque = 400;
        body.AddForce({0, 5000, 2000});
        // These impulses alone add up to 300 x 500 = 150,000 N s, which is 150 m/s for 1,000 kg.
        // Were any of it stored up, the car would shoot off once it stopped being kinematic.
        body.AddRelativeForce({300, 0, 0}, ForceMode::Impulse);
        body.AddTorque({0, 3000, 0});
        body.AddForceAtPosition({0, 4000, 0}, parked + Vector3{1, 0, 2});
        body.AddExplosionForce(5000, parked - Vector3{0, 1, 0}, 5);
        steps(1);
    }
    EXPECT_EQ(body.transform().position(), parked);
    for (WheelCollider* wheel : wheels) {
        WheelHit hit;
        EXPECT_TRUE(wheel->GetGroundHit(hit)) << "a parked car still stands on the ground";
        EXPECT_EQ(hit.force, 0);
        EXPECT_EQ(wheel->rpm(), 0);
        // Cleared before the body is released, or the car would drive away and spoil the check
        // that it stays where it was parked.
        wheel->motorTorque = 0;
    }

    body.isKinematic = false;
    steps(1);
    // One step of gravity adds about 9.81 x 0.02 = 0.2 m/s, just under this limit.
    EXPECT_LT(body.velocity().magnitude(), 0.25f) << "no more than a step of gravity";
    EXPECT_LT(body.angularVelocity().magnitude(), 0.05f);
    steps(100);
    EXPECT_LT(Vector3::Distance(body.transform().position(), parked), 0.02f);
    EXPECT_LT(body.velocity().magnitude(), 0.05f);
}

TEST_F(WheelColliderTest, SleepingCarStandsOnItsWheelsAndWakesWhenDriven) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& body = car(wheels);
    steps(300);
    ASSERT_TRUE(body.IsSleeping());
    const Vector3 resting = body.transform().position();
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.force, 0) << "asleep, the body is not pushed";
    // Nothing calls WakeUp here, so the torque on the wheels has to be enough to wake the body.
    for (WheelCollider* wheel : wheels) wheel->motorTorque = 400;
    steps(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.transform().position().y, resting.y, 0.01f) << "held up from the first step";
    steps(100);
    EXPECT_GT(body.velocity().z, 1);
}

TEST_F(WheelColliderTest, ParkedCarStandsOnItsGroundUntilTheGroundIsDestroyed) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& body = car(wheels);
    steps(50);
    body.isKinematic = true;
    steps(10);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    ASSERT_NE(hit.collider, nullptr);
    world.scene().Destroy(hit.collider->gameObject());
    steps(1);
    for (WheelCollider* wheel : wheels) {
        EXPECT_FALSE(wheel->isGrounded());
        EXPECT_FALSE(wheel->GetGroundHit(hit));
        // hit still holds the ground's collider from the query before the destruction, so this
        // shows that a failed query clears it and leaves no stale pointer.
        EXPECT_EQ(hit.collider, nullptr);
    }
}

// A parked car's wheels look for the ground again only when something moves them, however
// it moves them, and when they come back after being switched off.
TEST_F(WheelColliderTest, ParkedCarLooksForTheGroundWhereverItIsTakenAndWhenItsWheelsComeBack) {
    std::vector<WheelCollider*> wheels;
    // The ground reaches only 10 from its centre, so the moves of 100 along x and 30 along z below
    // both take the car clear of it.
    Rigidbody& body = car(wheels, {0, 0.9f, 0}, {20, 1, 20});
    GameObject& trailer = place("trailer", {0, 0, 0});  // carries the car, with no body of its own
    steps(50);
    body.isKinematic = true;
    // From here moving the trailer moves the car without any call on the car or its wheels, so the
    // wheels have to notice a change made to a parent.
    body.transform().SetParent(&trailer.transform());
    steps(5);
    const Vector3 parked = body.transform().position();
    const auto grounded = [&] {
        int count = 0;
        for (const WheelCollider* wheel : wheels) count += wheel->isGrounded();
        return count;
    };
    ASSERT_EQ(grounded(), 4);

    trailer.transform().setPosition({100, 0, 0});  // past the ground's edge
    steps(1);
    EXPECT_EQ(grounded(), 0);
    trailer.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(grounded(), 4);
    // Moves the car's own transform while the trailer stays put, the second way of taking it off
    // the ground.
    body.transform().Translate({0, 0, 30}, Transform::Space::World);
    steps(1);
    EXPECT_EQ(grounded(), 0);
    body.MovePosition(parked);
    steps(1);
    steps(1);  // the step after the move looks from where it went
    EXPECT_EQ(grounded(), 4);

    for (WheelCollider* wheel : wheels) wheel->gameObject().SetActive(false);
    steps(1);
    EXPECT_EQ(grounded(), 0);
    for (WheelCollider* wheel : wheels) wheel->gameObject().SetActive(true);
    steps(1);
    EXPECT_EQ(grounded(), 4) << "back on, the wheels find the ground they stand on";
}

// Wheels hold up whichever body they are on now: moved onto another one, or their body
// replaced by a new one.
TEST_F(WheelColliderTest, WheelsHoldUpTheBodyTheyAreOnNow) {
    std::vector<WheelCollider*> wheels;
    Rigidbody& first = car(wheels);
    Rigidbody& second = boxBody("second", {10, 0.9f, 0}, 1000, {1.8f, 0.6f, 4});
    steps(100);
    const float onWheels = first.transform().position().y;
    constexpr float kOnItsBox = 0.31f;  // half the box's height, and a little
    // The two heights must be clearly apart, or the checks below could not tell a body on wheels
    // from one lying on its box.
    ASSERT_GT(onWheels, kOnItsBox + 0.1f);
    ASSERT_LT(second.transform().position().y, kOnItsBox);

    // Passing false keeps the local positions, so the wheels land at the same corners of the
    // second body instead of staying in place under the first.
    for (WheelCollider* wheel : wheels) wheel->transform().SetParent(&second.transform(), false);
    // The second body has lain still on its box for a while and may be asleep.
    second.WakeUp();
    steps(100);
    EXPECT_NEAR(second.transform().position().y, onWheels, 0.02f);
    EXPECT_LT(first.transform().position().y, kOnItsBox) << "no wheels under it any more";

    GameObject& object = second.gameObject();
    // Destroys the Rigidbody component alone; the object keeps its box and its wheels. The object
    // was fetched beforehand because second can't be used after this.
    world.scene().Destroy(second);
    steps(1);
    world.add<Rigidbody>(object).mass = 1000;
    steps(100);
    EXPECT_NEAR(object.transform().position().y, onWheels, 0.02f);
    for (WheelCollider* wheel : wheels) EXPECT_TRUE(wheel->isGrounded());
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
    // The car weighs about 9,810 N, some 2,450 N for each wheel, so 1,000 is a loose lower bound
    // for a wheel that carries its share.
    EXPECT_GT(hit.force, 1000);
}

}  // namespace
