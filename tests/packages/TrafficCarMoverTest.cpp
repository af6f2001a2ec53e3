/*
 * Feeds the car constant pedal and steering inputs for a number of frames and checks the speed,
 * pose and stored inputs that result. Where a test passes one value as both accelerator and brake,
 * it acts as a single axis: the positive part drives forwards, the negative part brakes and then
 * reverses.
 */
#include <gtest/gtest.h>

#include <limits>

#include "packages/vehicle/TrafficCarMover.h"
#include "support/TestWorld.h"

using engine::Vector3;
using packages::TrafficCarMover;
using testing_support::TestWorld;

namespace {

// Drives the car for the given number of frames with the same inputs.
void drive(TestWorld& world, TrafficCarMover& car, int frames, float accel, float brake,
           float handbrake, float steering) {
    for (int i = 0; i < frames; ++i) {
        world.frame();
        car.Move(accel, brake, handbrake, steering);
    }
}

TEST(TrafficCarMoverTest, OneAxisAcceleratesForwardsAndBrakesIntoReverse) {
    TestWorld world;
    auto& car = world.make<TrafficCarMover>("Car");
    drive(world, car, 60, 1, 1, 0, 0);
    EXPECT_GT(car.speed, 0);
    EXPECT_EQ(car.footbrake, 0) << "a positive input is no brake";
    EXPECT_GT(car.transform().position().z, 0);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-4f);
    // The same pull first stops the car and then reverses it, and 120 frames are enough to reach
    // the reverse limit.
    drive(world, car, 120, -1, -1, 0, 0);
    EXPECT_EQ(car.accelerator, 0);
    EXPECT_EQ(car.footbrake, 1);
    EXPECT_FLOAT_EQ(car.speed, -car.maximumReverseSpeed);
}

TEST(TrafficCarMoverTest, SteeringTurnsOnlyAMovingCar) {
    TestWorld world;
    auto& car = world.make<TrafficCarMover>("Car");
    drive(world, car, 30, 0, 0, 0, 1);
    EXPECT_NEAR(car.transform().eulerAngles().y, 0, 1e-3f) << "standing still";
    drive(world, car, 60, 1, 1, 0, 1);
    // A slight left turn would read below 0 or, wrapped, near 360, so the two bounds together
    // admit only a right turn.
    EXPECT_GT(car.transform().eulerAngles().y, 1);
    EXPECT_LT(car.transform().eulerAngles().y, 180) << "right is positive yaw";
}

TEST(TrafficCarMoverTest, HandbrakeStopsTheCarAndBadInputsReadZero) {
    TestWorld world;
    auto& car = world.make<TrafficCarMover>("Car");
    drive(world, car, 60, 1, 1, 0, 0);
    drive(world, car, 60, 0, 0, 1, 0);
    EXPECT_EQ(car.speed, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN reads as 0 and the steering of 9 is cut to 1. A NaN let through would spread into speed
    // and stay there.
    drive(world, car, 5, nan, nan, nan, 9);
    EXPECT_EQ(car.accelerator, 0);
    EXPECT_EQ(car.handbrake, 0);
    EXPECT_EQ(car.steering, 1) << "clamped";
    EXPECT_EQ(car.speed, 0);
}

}  // namespace
