#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "packages/traffic/RoadNetwork.h"
#include "support/TestWorld.h"

using engine::Vector3;
using packages::Road;
using packages::RoadNetwork;

namespace {

// Three roads each way, 40 m apart: a grid of nine junctions.
void layGrid(RoadNetwork& roads) {
    for (float at : {0.0f, 40.0f, 80.0f}) {
        roads.roads.push_back({{at, 0, 0}, {at, 0, 80}});
        roads.roads.push_back({{0, 0, at}, {80, 0, at}});
    }
}

// How far a point lies from the nearest centre line of the grid.
float offRoad(Vector3 point) {
    const auto offLine = [](float v) { return std::abs(v - 40 * std::round(v / 40)); };
    return std::min(offLine(point.x), offLine(point.z));
}

class RoadNetworkTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    RoadNetwork& roads = world.make<RoadNetwork>("Roads");
};

TEST_F(RoadNetworkTest, CrossingRoadsMeetAtJunctions) {
    layGrid(roads);
    ASSERT_EQ(roads.junctionCount(), 9);
    const int middle = roads.nearestJunction({41, 0, 39});
    EXPECT_EQ(roads.junction(middle), Vector3(40, 0, 40));
    EXPECT_EQ(roads.neighbours(middle).size(), 4u);
    EXPECT_EQ(roads.neighbours(roads.nearestJunction({0, 0, 0})).size(), 2u) << "a corner";
    // Driving on the right: heading north the lane lies east of the centre line.
    const int south = roads.nearestJunction({40, 0, 0});
    EXPECT_EQ(roads.laneEnd(south, middle), Vector3(43, 0, 37));
}

TEST_F(RoadNetworkTest, RouteRunsAlongTheRoadsFromEndToEnd) {
    layGrid(roads);
    std::vector<Vector3> route;
    const Vector3 start{20, 0, 5}, end{75, 0, 60};
    roads.route(start, end, route);
    ASSERT_GE(route.size(), 4u);
    EXPECT_EQ(route.front(), start);
    EXPECT_EQ(route.back(), end);
    float length = 0;
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
        EXPECT_LT(offRoad(route[i]), 1e-3f) << "point " << i << " off the roads";
        length += Vector3::Distance(route[i], route[i + 1]);
    }
    // From (20, 0) on the south road to (80, 60) on the east road: 60 east and 60 north.
    EXPECT_NEAR(length, 120 + 5, 1e-2f);
}

TEST_F(RoadNetworkTest, RouteCasesAtTheEdges) {
    std::vector<Vector3> route;
    // No roads: straight across.
    world.make<RoadNetwork>("NoRoads").route({0, 0, 0}, {10, 0, 10}, route);
    EXPECT_EQ(route.size(), 2u);
    // Both ends beside one link: along it, no junction between.
    layGrid(roads);
    roads.route({10, 0, 2}, {30, 0, -2}, route);
    ASSERT_EQ(route.size(), 4u);
    EXPECT_EQ(route[1], Vector3(10, 0, 0));
    EXPECT_EQ(route[2], Vector3(30, 0, 0));
}

}  // namespace
