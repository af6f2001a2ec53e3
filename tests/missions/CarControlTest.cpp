/*
 * Checks that the control hands the input axes to the traffic mover on the same object, step by
 * step, and does nothing harmful without one. The mover turns those values into speed and
 * movement, so tests set the axes, let time pass and read both mover and position.
 */
#include <gtest/gtest.h>

#include "missions/CarControl.h"
#include "packages/vehicle/TrafficCarMover.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

TEST(CarControlTest, TakesTheMoverOnWakingAndDrivesItFromTheAxesEachStep) {
    TestWorld world;
    engine::GameObject& car = world.object("PoliceCar");
    // Added before the control, which looks for its mover when it wakes; the pointer is checked
    // before any time passes.
    auto& mover = world.add<packages::TrafficCarMover>(car);
    auto& control = world.add<CarControl>(car);
    EXPECT_EQ(control.m_Car.get(), &mover);

    world.input().setAxisOverride("Vertical", 1);
    world.input().setAxisOverride("Horizontal", -0.5f);
    world.advance(1.0f);
    EXPECT_EQ(mover.accelerator, 1);
    EXPECT_EQ(mover.footbrake, 0);
    EXPECT_EQ(mover.handbrake, 0);
    EXPECT_EQ(mover.steering, -0.5f);
    // One step a fixed step: 1 s of 0.02 s steps at 6 m/s² is 6 m/s.
    EXPECT_NEAR(mover.speed, mover.acceleration * 1.0f, 0.2f);
    EXPECT_GT(car.transform().position().z, 0);
    EXPECT_LT(car.transform().position().x, 0) << "steering left";

    world.input().setAxisOverride("Vertical", -1);
    world.frames(2);
    // One axis serves two pedals: its positive part is the accelerator, its negative part the
    // footbrake, so -1 gives 0 and 1.
    EXPECT_EQ(mover.accelerator, 0);
    EXPECT_EQ(mover.footbrake, 1) << "the same axis brakes";
}

TEST(CarControlTest, NoStepsWhileTheTimeScaleIsZero) {
    TestWorld world;
    engine::GameObject& car = world.object("Car");
    auto& mover = world.add<packages::TrafficCarMover>(car);
    world.add<CarControl>(car);
    world.input().setAxisOverride("Vertical", 1);
    world.engine().setTimeScale(0);
    world.advance(1.0f);
    EXPECT_EQ(mover.speed, 0);
    EXPECT_EQ(car.transform().position().z, 0);
}

TEST(CarControlTest, CarWithoutAMoverStandsStill) {
    TestWorld world;
    auto& control = world.make<CarControl>("Car");
    world.input().setAxisOverride("Vertical", 1);
    // With full throttle the steps still run, so each has to cope with the null mover.
    world.advance(0.5f);
    EXPECT_EQ(control.m_Car.get(), nullptr);
    EXPECT_EQ(control.transform().position().z, 0);
}

}  // namespace
