/*
 * Rides the full rig over flat ground and checks speed, heading, lean, braking, reversing and tyre
 * grip. The shared fixture lets the bicycle settle before a test touches the controls, so later
 * motion comes from the input alone. Comparisons between two behaviours build a fresh world for
 * each run, which keeps their starting conditions alike. Limits are ranges or ratios where the
 * outcome depends on the physics, and tight where the controller sets the value itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BicycleRig.h"

using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using bicycle_testing::steps;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A bicycle standing on flat ground, switched on, settled on its wheels.
struct RideTest : ::testing::Test {
    // The ground has to be in place before the rig wakes, since its first steps already look for
    // something below.
    RideTest() : rig(world) {
        addGround(world);
        rig.activate();
        steps(world, 25);
    }
    void throttle(float value) { world.input().setAxisOverride("Vertical", value); }
    void steer(float value) { world.input().setAxisOverride("Horizontal", value); }

    TestWorld world;
    BicycleRig rig;
};

TEST_F(RideTest, StandsOnItsWheelsOnTheGround) {
    BicycleController& c = *rig.controller;
    EXPECT_FALSE(c.isAirborne);
    EXPECT_EQ(c.restingCrank, 10);
    EXPECT_NEAR(rig.frame().position().y, BicycleRig::kAxleHeight, 0.05f);
    EXPECT_NEAR(rig.roll(), c.turnLeanAmount + c.cycleOscillation, 0.5f);
    EXPECT_LT(rig.speed(), 0.1f);
}

TEST_F(RideTest, ThrottleAcceleratesForwardAndTurnsTheCrank) {
    throttle(1);
    steps(world, 100);
    const float speed = rig.speed();
    EXPECT_GT(speed, 2.0f);
    EXPECT_GT(rig.frame().position().z, 1.0f);
    EXPECT_NEAR(rig.frame().position().x, 0, 0.1f) << "no steering: straight ahead";
    EXPECT_FALSE(rig.controller->isReversing);
    EXPECT_NE(rig.controller->crankSpeed, 0) << "the crank follows the rear wheel";
    EXPECT_LT(std::abs(rig.roll()), 5.0f) << "the frame stays upright";
}

TEST_F(RideTest, RelaxedTopSpeedLimitsThePushWithoutSprint) {
    throttle(1);
    steps(world, 600);
    const BicycleController& c = *rig.controller;
    // The rig sets a top speed of 8 and a relaxed share of 0.6, so the limit is 4.8. The measured
    // speed may lie between 3.8 and 5.3, because the push and the losses only balance near the
    // limit.
    EXPECT_NEAR(c.currentTopSpeed, c.drive.topSpeed * c.drive.relaxedSpeed, 0.01f);
    EXPECT_LT(rig.speed(), c.drive.topSpeed * c.drive.relaxedSpeed + 0.5f);
    EXPECT_GT(rig.speed(), c.drive.topSpeed * c.drive.relaxedSpeed - 1.0f);
}

TEST_F(RideTest, SteeringRightTurnsRightAndLeansIntoTheTurn) {
    throttle(1);
    steps(world, 75);
    steer(1);
    steps(world, 50);
    const float heading = rig.heading();
    EXPECT_GT(heading, 10.0f);
    // A heading is read from 0 to 360, so a turn to the left would appear as a value above 180 and
    // fail here.
    EXPECT_LT(heading, 180.0f);
    EXPECT_GT(rig.frame().position().x, 0.1f);
    // Positive roll leans left, so a right turn leans to negative roll.
    const BicycleController& c = *rig.controller;
    EXPECT_LT(c.turnLeanAmount, -5.0f);
    EXPECT_LT(rig.roll(), -2.0f);
    EXPECT_GT(rig.roll(), -20.0f);
}

TEST_F(RideTest, EveryStepSetsTheRollToLeanPlusSway) {
    auto& probe = bicycle_testing::addProbe(world, rig);
    throttle(1);
    steer(1);
    for (int i = 0; i < 60; ++i) {
        steps(world, 1);
        // Roll and target are compared as sampled within the step, which allows a tolerance of a
        // thousandth of a degree. Read after the frame, the physics may already have moved the
        // roll, hence the wider half degree in the standing test.
        ASSERT_NEAR(probe.roll, probe.leanAndSway, 1e-3f) << "step " << i;
    }
    EXPECT_LT(probe.leanAndSway, -2.0f) << "leaning into the turn";
}

// From the same cruise, letting go against pulling the brake.
TEST(RideBrakeTest, BrakingStopsSoonerThanCoasting) {
    float speed[2];
    // Both runs reach the cruise with the same 100 steps, and only the last 25 differ.
    for (int braking = 0; braking < 2; ++braking) {
        TestWorld world;
        addGround(world);
        BicycleRig rig(world);
        rig.activate();
        world.input().setAxisOverride("Vertical", 1);
        steps(world, 100);
        world.input().setAxisOverride("Vertical", braking ? -1.0f : 0.0f);
        steps(world, 25);
        speed[braking] = rig.speed();
        // Negative throttle at speed has to count as braking; reversing is for a bicycle that has
        // nearly stopped.
        EXPECT_FALSE(rig.controller->isReversing);
    }
    EXPECT_LT(speed[1], speed[0] - 1.0f);
}

TEST_F(RideTest, ReversesSlowlyFromAStandstill) {
    throttle(-1);
    steps(world, 150);
    EXPECT_TRUE(rig.controller->isReversing);
    EXPECT_LT(rig.frame().position().z, -0.2f);
    // The reversing limit is 2, so 2.5 leaves a little room for overshoot, far below the forward
    // limit of 4.8.
    EXPECT_LT(rig.speed(), rig.controller->drive.reversingSpeed + 0.5f);
}

// A sideways kick while rolling: with grip (friction sum 2, half the axle velocity lost each
// step) the slide dies out far sooner than without (sum 1, nothing removed).
TEST(RideGripTest, WheelsLoseASidewaysSlideNearTheGround) {
    float slide[2];
    for (int grip = 0; grip < 2; ++grip) {
        TestWorld world;
        addGround(world);
        BicycleRig rig(world);
        const engine::Vector2 friction = grip ? engine::Vector2{1, 1} : engine::Vector2{0.5f, 0.5f};
        // Set before activation, because the tyres' materials get these values from the
        // controller, as the checks at the end confirm.
        rig.controller->wheelFrictionSettings.fFriction = friction;
        rig.controller->wheelFrictionSettings.rFriction = friction;
        rig.activate();
        steps(world, 25);
        // The joints tie frame and wheels together, so all three get the same velocity. Kicking
        // the frame alone would let the resting wheels drag it back and blur the effect of grip.
        for (engine::Rigidbody* body :
             {rig.body, rig.controller->fWheelRb.get(), rig.controller->rWheelRb.get()})
            body->setVelocity({3, 0, 3});
        steps(world, 10);
        slide[grip] = std::abs(rig.body->velocity().x);
        EXPECT_GT(rig.body->velocity().z, 1.5f) << "the rolling velocity is kept";
        EXPECT_EQ(rig.frontTyre->material.staticFriction, friction.x);
        EXPECT_EQ(rig.rearTyre->material.dynamicFriction, friction.y);
    }
    // A ratio between the runs is compared rather than a fixed speed, so losses common to both do
    // not matter.
    EXPECT_LT(slide[1], 0.5f * slide[0]);
}

}  // namespace
