/*
 * Drops, flies, wheelies and hops a simulated bicycle, then compares the controller's public state
 * with the motion of its rigid bodies. A test builds its own world, changes settings while the rig
 * is still inactive, and activates it before the first step. Most tests advance with steps of
 * kStep, while the hop tests use frames of kFrame and timed advances, since charge and duration
 * are what they measure. Input arrives as axis overrides, key events or on-screen buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BicycleRig.h"
#include "platform/input/KeyCode.h"

using bicycle_testing::addButton;
using bicycle_testing::addGround;
using bicycle_testing::BicycleRig;
using bicycle_testing::steps;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

TEST(BicycleAirTest, DropIsAirborneThenLandsThroughAnImpactWindow) {
    TestWorld world;
    addGround(world);
    BicycleRig rig(world, {0, 3, 0});
    rig.controller->stunts.inelasticCollision = true;
    rig.activate();
    // The probe samples the wheels from its own FixedUpdate, so the loop below sees their vertical
    // speed as it was during the step rather than after the frame.
    auto& probe = bicycle_testing::addProbe(world, rig);
    steps(world, 3);
    const BicycleController& c = *rig.controller;
    EXPECT_TRUE(c.isAirborne);
    EXPECT_EQ(c.restingCrank, 100);
    int widest = 0;
    int airborneSteps = 0;
    // Stepping one at a time lets widest catch the exact peak of impactFrames; a coarser stride
    // could miss it.
    for (int i = 0; i < 150; ++i) {
        steps(world, 1);
        widest = std::max(widest, c.impactFrames);
        if (c.impactFrames > 0) {
            EXPECT_TRUE(c.isAirborne) << "the landing window counts as air";
            EXPECT_LE(probe.frontWheelRise, 0.0f) << "the wheels may not bounce up";
            EXPECT_LE(probe.rearWheelRise, 0.0f);
            ++airborneSteps;
        }
    }
    EXPECT_EQ(widest, 30) << "the hard landing opens the window";
    // The checks inside the loop run only while the window is open. This count proves that they
    // ran, and that the window lasted.
    EXPECT_GE(airborneSteps, 16);
    EXPECT_FALSE(c.isAirborne);
    EXPECT_EQ(c.restingCrank, 10);
    EXPECT_NEAR(rig.frame().position().y, BicycleRig::kAxleHeight, 0.05f);
}

// Over a hole the probe finds nothing, and the flags keep what they were.
TEST(BicycleAirTest, NothingBelowFreezesTheAirborneState) {
    TestWorld world;
    BicycleRig rig(world, {0, 5, 0});
    rig.activate();
    steps(world, 30);
    // Both values are the ones the bicycle started with: false and 0, not the true and 100 that a
    // drop above ground gives.
    EXPECT_FALSE(rig.controller->isAirborne);
    EXPECT_EQ(rig.controller->restingCrank, 0);
    EXPECT_LT(rig.frame().position().y, 4.0f) << "it does fall";
}

TEST(BicycleAirTest, StuntModeHighUpSpinsAndFlipsWithTheInput) {
    TestWorld world;
    addGround(world);
    BicycleRig rig(world, {0, 40, 0});
    BicycleController& c = *rig.controller;
    c.airTimeSettings.freestyle = true;
    // Starting at 40 with a threshold of 3 keeps the bicycle well above the stunt limit while it
    // falls through the steps below.
    c.airTimeSettings.heightThreshold = 3;
    c.airTimeSettings.airTimeRotationSensitivity = 0.5f;
    rig.activate();
    world.input().setAxisOverride("Horizontal", 1);
    steps(world, 20);
    EXPECT_TRUE(c.stuntMode);
    EXPECT_TRUE(c.isAirborne);
    EXPECT_GT(c.rb->angularVelocity().y, 0.5f) << "steering right spins toward the right";
    EXPECT_EQ(c.rb->centerOfMass(), rig.box->center) << "stunts turn about the frame's box";
    world.input().setAxisOverride("Horizontal", 0);
    world.input().setAxisOverride("Vertical", 1);
    // Taken after steering is released and before throttle acts, so the later comparison measures
    // only the change in spin about the frame's right axis. Positive spin there dips the nose, so
    // a flip up and back must lower the value.
    const float pitchSpin = Vector3::Dot(c.rb->angularVelocity(), rig.frame().right());
    steps(world, 10);
    EXPECT_LT(Vector3::Dot(c.rb->angularVelocity(), rig.frame().right()), pitchSpin - 0.5f)
        << "throttle flips the nose up and back";
}

TEST(BicycleAirTest, StuntModeNeedsFreestyle) {
    TestWorld world;
    addGround(world);
    BicycleRig rig(world, {0, 40, 0});
    rig.controller->airTimeSettings.heightThreshold = 3;
    rig.controller->airTimeSettings.airTimeRotationSensitivity = 0.5f;
    rig.activate();
    world.input().setAxisOverride("Horizontal", 1);
    steps(world, 20);
    EXPECT_FALSE(rig.controller->stuntMode);
    // Without stunt mode the roll is still governed by lean and sway, even this high up and with
    // the same steering as the stunt test.
    EXPECT_NEAR(rig.roll(), rig.controller->turnLeanAmount + rig.controller->cycleOscillation,
                1.0f);
}

struct WheelieCase {
    const char* name;
    bool toggle;
    float height;
    float drag;
    float power;
};

TEST(BicycleAirTest, WheelieRaisesDragAndLiftsOnlyWhenAllowed) {
    // The drag of 15 depends on being on the ground and not on the toggle, while the power of 150
    // needs both. Starting at 30 keeps the third bicycle off the ground for the 60 steps.
    const WheelieCase cases[] = {
        {"on the ground, lift allowed", true, BicycleRig::kAxleHeight, 15, 150},
        {"on the ground, lift not allowed", false, BicycleRig::kAxleHeight, 15, 0},
        {"in the air", true, 30, 1, 0},
    };
    for (const WheelieCase& test : cases) {
        TestWorld world;
        addGround(world);
        BicycleRig rig(world, {0, test.height, 0});
        rig.controller->stunts.wheelieToggle = test.toggle;
        addButton(world, "Wheelie", 1).buttonPressed = 1;
        addButton(world, "Forward", 1).buttonPressed = 1;
        addButton(world, "Backward", -1);
        rig.activate();
        steps(world, 60);
        EXPECT_TRUE(rig.controller->wheelieInput) << test.name;
        EXPECT_EQ(rig.body->angularDrag, test.drag) << test.name;
        EXPECT_NEAR(rig.controller->wheeliePower, test.power, 0.01f) << test.name;
    }
}

TEST(BicycleAirTest, WheelieLiftsTheNose) {
    TestWorld world;
    addGround(world);
    BicycleRig rig(world);
    rig.controller->stunts.wheelieToggle = true;
    auto& wheelie = addButton(world, "Wheelie", 1);
    addButton(world, "Forward", 1).buttonPressed = 1;
    addButton(world, "Backward", -1);
    rig.activate();
    steps(world, 60);
    wheelie.buttonPressed = 1;
    steps(world, 10);
    // Euler angles are read from 0 to 360, so a nose raised by 5 degrees shows as 355. The upper
    // bound of 359 therefore asks for a lift of more than one degree.
    const float pitch = rig.frame().eulerAngles().x;
    EXPECT_GT(pitch, 180.0f) << "a negative pitch raises the nose";
    EXPECT_LT(pitch, 359.0f);
}

// One second of holding at 60 frames per second charges the hop to 1 - 8 dt.
TEST(BicycleAirTest, HopChargedOnTheGroundJumpsAndEndsHalfASecondLater) {
    TestWorld world;
    addGround(world);
    BicycleRig rig(world);
    rig.activate();
    steps(world, 25);
    BicycleController& c = *rig.controller;
    world.input().keyDown(engine::KeyCode::Space);
    world.frames(60);
    EXPECT_TRUE(c.isBunnyHopping);
    EXPECT_EQ(c.bunnyHopInputState, 1);
    // Charging alone moves this from the 10 of a standing bicycle to the 100 seen in the air,
    // although the wheels are still on the ground.
    EXPECT_EQ(c.restingCrank, 100);
    const float charge = c.bunnyHopAmount;
    EXPECT_NEAR(charge, 1 - 8 * TestWorld::kFrame, 1e-3f);
    const float before = c.rb->velocity().y;
    world.input().keyUp(engine::KeyCode::Space);
    world.frame();
    EXPECT_EQ(c.bunnyHopInputState, -1);
    // With 60 frames a second the charge is 1 - 8/60, about 0.867, and the rig's strength of 4
    // turns that into a gain of about 3.47 in upward speed.
    EXPECT_NEAR(c.rb->velocity().y - before, charge * c.stunts.bunnyHopStrength, 0.05f);
    // The two advances bracket the half second: still hopping after 0.45 s, finished after 0.55 s.
    world.advance(0.45f);
    EXPECT_TRUE(c.isBunnyHopping);
    EXPECT_EQ(c.bunnyHopInputState, 0);
    world.advance(0.1f);
    EXPECT_FALSE(c.isBunnyHopping);
}

TEST(BicycleAirTest, HopReleasedInTheAirOnlyDecays) {
    TestWorld world;
    addGround(world);
    BicycleRig rig(world, {0, 30, 0});
    rig.activate();
    BicycleController& c = *rig.controller;
    world.input().keyDown(engine::KeyCode::Space);
    world.frames(30);
    // A bicycle that had already landed would make the rest of the test meaningless, so it stops
    // here instead of continuing.
    ASSERT_TRUE(c.isAirborne);
    const float charge = c.bunnyHopAmount;
    const float before = c.rb->velocity().y;
    world.input().keyUp(engine::KeyCode::Space);
    world.frame();
    EXPECT_LT(c.rb->velocity().y, before + 0.01f) << "no push off thin air";
    EXPECT_LT(c.bunnyHopAmount, charge);
    world.advance(0.55f);
    EXPECT_FALSE(c.isBunnyHopping);
}

}  // namespace
