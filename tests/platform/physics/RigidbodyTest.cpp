/*
 * Checks how a Rigidbody moves under gravity, drag, forces, explosions, limits and constraints,
 * and how it changes between dynamic and kinematic. Most tests use one-metre boxes of 1 kg and
 * turn gravity off when it would blur the result. They set velocity or forces, run a known number
 * of steps and compare with values worked out by hand. Where code moves a transform directly, the
 * tests check that the body follows without gaining speed from the jump.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallsHalfGTSquaredInOneSecond) {
    Rigidbody& body = boxBody("box", {0, 100, 0});
    steps(50);
    // Semi-implicit Euler over 50 steps gives g·t²/2 plus half a step's worth.
    const float fallen = 100 - body.transform().position().y;
    // Stepwise the fall is 9.81 × 0.02² × (1 + 2 + … + 50), about 5.00 m against 4.905 by the
    // formula. The tolerance of 0.15 covers that difference.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 1.0f, 0.15f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.01f);
}

TEST_F(RigidbodyTest, DragScalesVelocityEachStep) {
    Rigidbody& body = boxBody("box", {0, 0, 0});
    body.useGravity = false;
    body.drag = 2;
    body.setVelocity({10, 0, 0});
    steps(25);
    // Each step divides the speed by 1.04, which leaves about 3.75 after 25 steps. Smooth
    // exponential decay would leave 3.68, so the tolerance tells the two apart.
    EXPECT_NEAR(body.velocity().x, 10 * std::pow(1 / (1 + 2 * kStep), 25.0f), 1e-3f);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    // Its unit depends on the mode: newtons, newton seconds, m/s² or m/s.
    float push;
    float expectedSpeed;  // after one step
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    const ForceCase cases[] = {
        {ForceMode::Impulse, 2, 10, 5},          // 10 N·s on 2 kg
        {ForceMode::VelocityChange, 2, 10, 10},  // mass ignored
        {ForceMode::VelocityChange, 50, 10, 10},
        {ForceMode::Acceleration, 2, 10, 0.2f},  // 10 m/s² for 0.02 s, mass ignored
        {ForceMode::Acceleration, 50, 10, 0.2f},
        {ForceMode::Force, 2, 10, 0.1f},  // 10 N on 2 kg for 0.02 s
    };
    for (const ForceCase& c : cases) {
        Rigidbody& body = boxBody("box", {0, 0, 0}, c.mass);
        body.useGravity = false;
        body.AddForce({c.push, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f)
            << static_cast<int>(c.mode) << " " << c.mass;
        // Each case starts at the origin, so the previous box has to go first or the two would
        // overlap.
        world.scene().Destroy(body.gameObject());
        steps(1);
    }
}

TEST_F(RigidbodyTest, ExplosionFallsOffWithDistanceAndStopsAtTheRadius) {
    Rigidbody& near = boxBody("near", {2, 0, 0});
    Rigidbody& far = boxBody("far", {6, 0, 0});
    Rigidbody& outside = boxBody("outside", {0, 0, 11});
    for (Rigidbody* body : {&near, &far, &outside}) {
        body->useGravity = false;
        body->AddExplosionForce(100, Vector3::zero(), 10, 0, ForceMode::Impulse);
    }
    steps(1);
    // The push falls off linearly with the distance to the body's centre: 2 of 10 m leaves 80
    // percent. Measured to the near face at 1.5 it would be 85. At 1 kg the impulse equals the
    // speed gained.
    EXPECT_NEAR(near.velocity().x, 100 * (1 - 0.2f), 1e-3f);
    EXPECT_NEAR(far.velocity().x, 100 * (1 - 0.6f), 1e-3f);
    EXPECT_EQ(outside.velocity(), Vector3::zero());
}

TEST_F(RigidbodyTest, UpwardsModifierLifts) {
    Rigidbody& body = boxBody("box", {3, 0, 0});
    body.useGravity = false;
    // The box is level with the explosion, so without the modifier of 1 the push would run along x
    // alone.
    body.AddExplosionForce(10, Vector3::zero(), 10, 1, ForceMode::VelocityChange);
    steps(1);
    EXPECT_GT(body.velocity().y, 0.5f);
    EXPECT_GT(body.velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, FrozenAxesStayFrozen) {
    Rigidbody& body = boxBody("box", {0, 5, 0});
    // Gravity, the upward push and the torque all act on frozen axes and must have no effect,
    // while x stays free.
    body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body.AddForce({3, 100, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 20}, ForceMode::VelocityChange);
    steps(50);
    EXPECT_FLOAT_EQ(body.transform().position().y, 5);
    EXPECT_GT(body.transform().position().x, 2.5f);
    EXPECT_NEAR(Quaternion::Angle(body.transform().rotation(), Quaternion::identity()), 0, 1e-3f);
}

TEST_F(RigidbodyTest, MaxAngularVelocityLimitsSpin) {
    Rigidbody& limited = boxBody("limited", {0, 0, 0});
    Rigidbody& free = boxBody("free", {5, 0, 0});
    // The other box keeps the default limit, which the check below expects to be 7 rad/s.
    free.maxAngularVelocity = Rigidbody::kUnlimited;
    for (Rigidbody* body : {&limited, &free}) {
        body->useGravity = false;
        // Default drag would slow the unlimited box below 50 within the one step.
        body->angularDrag = 0;
        body->setAngularVelocity({0, 50, 0});
    }
    steps(1);
    EXPECT_NEAR(limited.angularVelocity().magnitude(), 7, 1e-3f);
    EXPECT_NEAR(free.angularVelocity().magnitude(), 50, 1e-2f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndTheBodyKeepsItsVelocity) {
    Rigidbody& body = boxBody("box", {0, 0, 0});
    body.useGravity = false;
    body.setVelocity({1, 0, 0});
    steps(1);
    // If the jump were taken for motion, 50 m in one step would be 2500 m/s. The body must only
    // add its own 0.02 m from there.
    body.transform().setPosition({50, 0, 0});
    steps(1);
    EXPECT_NEAR(body.transform().position().x, 50 + kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1, 1e-5f);
}

// The step moves the carrier's transform and with it the rider's, which no code touched: the
// rider's body must follow its transform all the same.
TEST_F(RigidbodyTest, KinematicBodyOnAFallingBodyGoesWhereItIsCarried) {
    // The carrier has no collider, so the rider can't be pushed by contact and moves only as its
    // child.
    Rigidbody& carrier = world.add<Rigidbody>(place("carrier", {0, 10, 0}));
    Rigidbody& rider = boxBody("rider", {0, 0, 0});
    rider.isKinematic = true;
    rider.transform().SetParent(&carrier.transform(), false);
    rider.transform().setLocalPosition({3, 0, 0});
    steps(50);
    // Makes sure that the carrier has really fallen, or the comparison below would prove nothing.
    ASSERT_LT(rider.transform().position().y, 8);
    // The body takes its transform's place at the start of the next step: one step behind.
    EXPECT_NEAR(rider.position().y, rider.transform().position().y, 0.15f);
    EXPECT_NEAR(rider.position().x, 3, 1e-4f);
}

TEST_F(RigidbodyTest, CenterOfMassComesFromCollidersUntilSet) {
    GameObject& object = place("body", {0, 0, 0});
    // The collider's offset is the only source for the centre of mass until one is set.
    world.add<BoxCollider>(object).center = {0, 0, 2};
    Rigidbody& body = world.add<Rigidbody>(object);
    steps(1);
    EXPECT_NEAR(body.centerOfMass().z, 2, 1e-5f);
    body.setCenterOfMass({0, -1, 0});
    steps(1);
    // Gravity is on, so the expected height is taken from where the transform is now.
    EXPECT_NEAR(body.worldCenterOfMass().y, body.transform().position().y - 1, 1e-4f);
}

TEST_F(RigidbodyTest, PointVelocityIncludesSpin) {
    Rigidbody& body = boxBody("box", {0, 0, 0});
    body.useGravity = false;
    body.angularDrag = 0;
    body.setAngularVelocity({0, 1, 0});
    // A turn about y carries a point ahead (+z) toward +x.
    EXPECT_NEAR(body.GetPointVelocity({0, 0, 1}).x, 1, 1e-5f);
    // The point is given in the body's own frame. Twice as far from the axis, it moves twice as
    // fast: 1 rad/s × 2 m.
    EXPECT_NEAR(body.GetRelativePointVelocity({0, 0, 2}).x, 2, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovePositionAndPushesADynamicOne) {
    floor();
    Rigidbody& pusher = boxBody("pusher", {0, 0.5f, 0});
    pusher.isKinematic = true;
    // Its near face is at 1.0 and the pusher's at 0.5, so the first half metre passes without
    // contact.
    Rigidbody& pushed = boxBody("pushed", {1.5f, 0.5f, 0});
    steps(5);
    for (int i = 1; i <= 50; ++i) {
        // The target is absolute and moves 4 cm a step, 2 m/s, ending at x = 2.
        pusher.MovePosition({i * 0.04f, 0.5f, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2, 1e-4f);
    EXPECT_GT(pushed.transform().position().x, 2.4f);
}

TEST_F(RigidbodyTest, SwitchingToKinematicHoldsTheBodyAndBackLetsItFall) {
    Rigidbody& body = boxBody("box", {0, 10, 0});
    steps(10);
    body.isKinematic = true;
    // The switch gets a step to take effect before the height to hold is recorded.
    steps(1);
    const float held = body.transform().position().y;
    steps(25);
    EXPECT_FLOAT_EQ(body.transform().position().y, held);
    // The body was falling at nearly 2 m/s when it was stopped. If that speed came back, it would
    // add almost a metre to the drop checked below.
    body.isKinematic = false;
    steps(25);
    // Half a second of falling from rest.
    EXPECT_NEAR(held - body.transform().position().y, 0.5f * 9.81f * 0.25f, 0.15f);
}

// Pushed every step while kinematic, then placed by code; none of it may carry over.
TEST_F(RigidbodyTest, ReleasedKinematicBodyStartsFromRestWhereCodePlacedIt) {
    Rigidbody& body = boxBody("box", {0, 10, 0});
    body.isKinematic = true;
    for (int i = 0; i < 50; ++i) {
        // Each mode is tried, as any of them could store up a push that is let loose on release.
        for (ForceMode mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse,
                               ForceMode::VelocityChange}) {
            body.AddForce({100, 200, 0}, mode);
            body.AddTorque({0, 50, 10}, mode);
        }
        steps(1);
    }
    EXPECT_EQ(body.velocity(), Vector3::zero());
    body.transform().setPosition({30, 12, 0});
    body.transform().setRotation(Quaternion::Euler(0, 90, 0));
    // Still kinematic in this step, so the new place is taken over before the release. Read as a
    // sweep, the 30 m would give some 1500 m/s.
    steps(1);
    EXPECT_EQ(body.velocity(), Vector3::zero()) << "placed, not swept";
    body.isKinematic = false;
    steps(1);
    // Exactly one step of gravity, about -0.196 m/s, and nothing left over from the pushes.
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 0, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 0, 1e-4f);
    EXPECT_NEAR(body.transform().position().x, 30, 1e-4f);
    EXPECT_NEAR(body.transform().eulerAngles().y, 90, 1e-2f);
}

}  // namespace
