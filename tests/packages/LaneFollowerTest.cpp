#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "packages/traffic/LaneFollower.h"
#include "packages/vehicle/TrafficCarMover.h"
#include "support/TestWorld.h"

using engine::Vector3;
using packages::LaneFollower;
using packages::TrafficCarMover;
using testing_support::TestWorld;

namespace {

class LaneFollowerTest : public ::testing::Test {
protected:
    LaneFollowerTest() {
        for (Vector3 corner : kCorners) {
            engine::GameObject& point = world.object("Waypoint");
            point.transform().setPosition(corner);
            follower.lane.emplace_back(&point.transform());
        }
    }

    // A square block of 40 m, driven clockwise seen from above.
    static constexpr std::array<Vector3, 4> kCorners{Vector3{0, 0, 40}, Vector3{40, 0, 40},
                                                     Vector3{40, 0, 0}, Vector3{0, 0, 0}};

    TestWorld world;
    TrafficCarMover& mover = world.make<TrafficCarMover>("TrafficCar");
    LaneFollower& follower = world.add<LaneFollower>(mover.gameObject());
};

TEST_F(LaneFollowerTest, CarDrivesRoundItsLaneAtCruisingSpeed) {
    std::array<float, 4> closest{1e9f, 1e9f, 1e9f, 1e9f};
    float fastest = 0;
    // Twice round the block: 320 m at 8 m/s, with the corners taken slower.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        world.frame();
        const Vector3 car = mover.transform().position();
        for (std::size_t i = 0; i < kCorners.size(); ++i)
            closest[i] = std::min(closest[i], Vector3::Distance(car, kCorners[i]));
        fastest = std::max(fastest, mover.speed);
        // Never far off the block's edges.
        const float offEdge = std::min(
            {std::abs(car.x), std::abs(car.x - 40), std::abs(car.z), std::abs(car.z - 40)});
        ASSERT_LT(offEdge, 12) << "at frame " << frame;
    }
    for (float distance : closest) EXPECT_LT(distance, follower.arriveDistance + 4);
    EXPECT_NEAR(fastest, follower.cruiseSpeed, 0.5f);
}

TEST_F(LaneFollowerTest, CarWithoutALaneStaysParked) {
    follower.lane.clear();
    world.frames(120);
    EXPECT_EQ(mover.speed, 0);
    EXPECT_LT(mover.transform().position().magnitude(), 1e-4f);
}

}  // namespace
