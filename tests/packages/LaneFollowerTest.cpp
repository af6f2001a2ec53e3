/*
 * Drives a car along a small road grid and checks where it goes. The follower and the mover sit on
 * the same object, and the tests read position, heading and speed from the mover. Three roads run
 * each way at 0, 40 and 80, so the distance to the nearest multiple of 40 tells how far the car is
 * from a centre line. One test tours the grid, one puts an obstacle in the lane and one takes the
 * roads away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "packages/traffic/LaneFollower.h"
#include "packages/traffic/RoadNetwork.h"
#include "packages/vehicle/TrafficCarMover.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

using engine::Vector3;
using packages::LaneFollower;
using packages::RoadNetwork;
using packages::TrafficCarMover;
using testing_support::TestWorld;

namespace {

class LaneFollowerTest : public ::testing::Test {
protected:
    LaneFollowerTest() {
        for (float at : {0.0f, 40.0f, 80.0f}) {
            roads.roads.push_back({{at, 0, 0}, {at, 0, 80}});
            roads.roads.push_back({{0, 0, at}, {80, 0, at}});
        }
        mover.turnRate = 300;
        follower.network = &roads;
    }

    TestWorld world;
    RoadNetwork& roads = world.make<RoadNetwork>("Roads");
    TrafficCarMover& mover = world.make<TrafficCarMover>("TrafficCar");
    // Attached to the mover's object, so mover has to be declared first.
    LaneFollower& follower = world.add<LaneFollower>(mover.gameObject());
};

TEST_F(LaneFollowerTest, CarKeepsToItsLaneAndTurnsAtJunctions) {
    follower.placeOnLane(roads.nearestJunction({0, 0, 0}), roads.nearestJunction({40, 0, 0}), 12);
    std::set<int> junctionsPassed;
    float fastest = 0;
    // A minute of driving: several links and turns.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        world.frame();
        const Vector3 car = mover.transform().position();
        const auto offLine = [](float v) { return std::abs(v - 40 * std::round(v / 40)); };
        // On a road just one coordinate needs to be near a line, so the smaller of the two offsets
        // is the one that counts.
        ASSERT_LT(std::min(offLine(car.x), offLine(car.z)), 6) << "off the road at frame " << frame;
        ASSERT_TRUE(car.x > -6 && car.x < 86 && car.z > -6 && car.z < 86) << "left the grid";
        junctionsPassed.insert(follower.to);
        fastest = std::max(fastest, mover.speed);
        // Along a link, away from the junctions, it drives the right-hand lane.
        const Vector3 heading = mover.transform().forward();
        // A component above 0.99 means a heading within about 8 degrees of the axis, which leaves
        // out a car partway through a turn.
        const bool alongX = std::abs(heading.x) > 0.99f, alongZ = std::abs(heading.z) > 0.99f;
        const bool clearOfJunctions = std::min(offLine(car.x), offLine(car.z)) < 6 &&
                                      std::max(offLine(car.x), offLine(car.z)) > 12;
        if (clearOfJunctions && alongZ) {
            // The sign makes this the distance to the car's right. Heading +z, x = 43 gives 3;
            // heading -z, x = 37 gives -3 times -1, again 3.
            const float rightOfLine =
                (car.x - 40 * std::round(car.x / 40)) * (heading.z > 0 ? 1 : -1);
            EXPECT_NEAR(rightOfLine, roads.laneOffset, 0.8f) << "at frame " << frame;
        }
        if (clearOfJunctions && alongX) {
            // Along x the sign flips, as the right of +x is -z: z = 37 gives -3 times -1, which is
            // 3.
            const float rightOfLine =
                (car.z - 40 * std::round(car.z / 40)) * (heading.x > 0 ? -1 : 1);
            EXPECT_NEAR(rightOfLine, roads.laneOffset, 0.8f) << "at frame " << frame;
        }
    }
    EXPECT_GE(junctionsPassed.size(), 4u) << "it should have toured the grid";
    EXPECT_NEAR(fastest, follower.cruiseSpeed, 0.5f);
}

TEST_F(LaneFollowerTest, CarBrakesForWhatStandsInItsLane) {
    follower.placeOnLane(roads.nearestJunction({0, 0, 0}), roads.nearestJunction({0, 0, 40}), 2);
    // Its own lane runs at x = 3 heading north; a parked van stands across it.
    engine::GameObject& van = world.object("Van");
    van.transform().setPosition({3, 0.8f, 30});
    world.add<engine::BoxCollider>(van).size = {2.5f, 1.6f, 5};
    world.advance(6);
    const float stoppedAt = mover.transform().position().z;
    // The van is 5 long around z = 30, so its near face is at 27.5, and the car's position must
    // stay a further bumper length short of that.
    EXPECT_LT(stoppedAt, 30 - 2.5f - follower.bumper) << "it drove into the van";
    EXPECT_GT(stoppedAt, 12) << "it should have driven up to the van";
    EXPECT_NEAR(mover.speed, 0, 0.1f);
}

TEST_F(LaneFollowerTest, CarWithoutRoadsStaysParked) {
    follower.network = nullptr;
    world.frames(120);
    EXPECT_EQ(mover.speed, 0);
    EXPECT_LT(mover.transform().position().magnitude(), 1e-4f);
}

}  // namespace
