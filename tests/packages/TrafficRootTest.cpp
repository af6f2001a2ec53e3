/*
 * Checks how a traffic root fills a road grid with cars and walkers, keeps them as its children
 * and brings back a walker that was knocked down. The fixture supplies one template of each kind
 * and the counts wanted, and the first frame does the filling. Placement is judged by the distance
 * to the nearest grid line, which equals the lane offset for a car and the pavement offset for a
 * walker.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "packages/traffic/LaneFollower.h"
#include "packages/traffic/RoadNetwork.h"
#include "packages/traffic/TrafficRoot.h"
#include "packages/traffic/WaypointWalker.h"
#include "packages/vehicle/TrafficCarMover.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using packages::TrafficRoot;

namespace {

// Roads lie at multiples of 40, so rounding v / 40 finds the nearest: 117 belongs to 120 and gives
// 3.
float offLine(float v) {
    return std::abs(v - 40 * std::round(v / 40));
}

class TrafficRootTest : public ::testing::Test {
protected:
    TrafficRootTest() {
        for (float at : {0.0f, 40.0f, 80.0f, 120.0f}) {
            roads.roads.push_back({{at, 0, 0}, {at, 0, 120}});
            roads.roads.push_back({{0, 0, at}, {120, 0, at}});
        }
        // The components put on the templates are what the tests look for on the children: a
        // LaneFollower marks a car, a WaypointWalker a pedestrian.
        GameObject& car = world.scene().CreateTemplate("TrafficCar");
        car.AddComponent<packages::TrafficCarMover>();
        car.AddComponent<packages::LaneFollower>();
        GameObject& walker = world.scene().CreateTemplate("Pedestrian");
        walker.AddComponent<packages::WaypointWalker>();
        traffic.network = &roads;
        traffic.carTemplates = {&car};
        traffic.pedestrianTemplates = {&walker};
        traffic.carCount = 6;
        traffic.pedestrianCount = 8;
    }

    testing_support::TestWorld world;
    packages::RoadNetwork& roads = world.make<packages::RoadNetwork>("Roads");
    TrafficRoot& traffic = world.make<TrafficRoot>("Traffic");
};

TEST_F(TrafficRootTest, FillsTheLanesAndPavementsUpToItsCounts) {
    world.frame();
    ASSERT_EQ(traffic.carsOut(), 6);
    ASSERT_EQ(traffic.pedestriansOut(), 8);
    EXPECT_EQ(traffic.transform().childCount(), 14);
    for (int i = 0; i < traffic.transform().childCount(); ++i) {
        const GameObject& child = traffic.transform().GetChild(i)->gameObject();
        const Vector3 at = child.transform().position();
        // One coordinate runs along the road and can have any value; the smaller offset is the one
        // measured across it.
        const float nearestLine = std::min(offLine(at.x), offLine(at.z));
        if (child.GetComponent<packages::LaneFollower>())
            EXPECT_NEAR(nearestLine, roads.laneOffset, 1e-3f) << "a car off its lane";
        else
            EXPECT_NEAR(nearestLine, roads.pavementOffset, 1e-3f) << "a walker off the pavement";
    }
    // Active again later, it keeps the ones it has.
    traffic.gameObject().SetActive(false);
    // A second filling on being switched on again would double the 14 children to 28.
    traffic.gameObject().SetActive(true);
    world.frame();
    EXPECT_EQ(traffic.transform().childCount(), 14);
}

TEST_F(TrafficRootTest, KnockedDownWalkerComesBackOnAPavement) {
    world.frame();
    GameObject* walker = nullptr;
    for (int i = 0; i < traffic.transform().childCount() && !walker; ++i) {
        GameObject& child = traffic.transform().GetChild(i)->gameObject();
        if (child.GetComponent<packages::WaypointWalker>()) walker = &child;
    }
    ASSERT_TRUE(walker);
    // Three things are changed as by a knock-down: the script is off, the position is far from any
    // road and the object is inactive. The return has to undo them all.
    walker->GetComponent<packages::WaypointWalker>()->setEnabled(false);
    walker->transform().setPosition({500, 3, 500});  // thrown far off
    walker->SetActive(false);
    // Half the delay is too early; the further 0.6 makes 1.1 times the delay, just past it.
    world.advance(traffic.returnDelay * 0.5f);
    EXPECT_FALSE(walker->activeSelf()) << "back too soon";
    world.advance(traffic.returnDelay * 0.6f);
    ASSERT_TRUE(walker->activeSelf());
    EXPECT_TRUE(walker->GetComponent<packages::WaypointWalker>()->enabled());
    const Vector3 at = walker->transform().position();
    EXPECT_NEAR(std::min(offLine(at.x), offLine(at.z)), roads.pavementOffset, 1e-3f);
}

TEST_F(TrafficRootTest, WithoutRoadsNothingIsPut) {
    // The roads have to go before the first frame, since that is when the root fills them.
    roads.roads.clear();
    world.frame();
    EXPECT_EQ(traffic.carsOut(), 0);
    EXPECT_EQ(traffic.transform().childCount(), 0);
}

}  // namespace
