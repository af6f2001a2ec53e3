/*
 * Checks the street traffic of the shipped scene: cars keep to the road and pedestrians to the
 * pavement while both cover ground, a device with 2050 MB gets no traffic, and a traffic car
 * running into the player's car sets off the crash effect. The fixture finds cars and walkers
 * among the children of the traffic root by the component they carry, and measures them against
 * the road network. Traffic comes on with the character, so each test plays the intro first.
 */
#include <algorithm>
#include <vector>

#include "ShippedCity.h"
#include "packages/traffic/LaneFollower.h"
#include "packages/traffic/RoadNetwork.h"
#include "packages/traffic/TrafficRoot.h"
#include "packages/traffic/WaypointWalker.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class TrafficTest : public ShippedCity {
protected:
    GameObject& traffic() { return *manager().traffic; }
    packages::RoadNetwork& roads() {
        return *traffic().GetComponent<packages::TrafficRoot>()->network;
    }

    // The live children of the traffic root that carry a component.
    template <class T>
    std::vector<GameObject*> outInTheStreets() {
        std::vector<GameObject*> found;
        for (int i = 0; i < traffic().transform().childCount(); ++i) {
            GameObject& child = traffic().transform().GetChild(i)->gameObject();
            if (child.activeInHierarchy() && child.GetComponent<T>()) found.push_back(&child);
        }
        return found;
    }

    // Metres from the nearest road's centre line.
    float offCentreLine(Vector3 point) {
        Vector3 onRoad;
        int from = 0, to = 0;
        roads().nearestLink(point, onRoad, from, to);
        // Height is left out on both sides, so this is a distance on the ground plane: a point at
        // (3, 0.5, 0) whose nearest centre-line point is (0, 0, 0) counts as 3 m off, not 3.04.
        return Vector3::Distance(onRoad, {point.x, 0, point.z});
    }
};

TEST_F(TrafficTest, CarsDriveTheLanesAndPedestriansWalkThePavements) {
    startLevel(0, 4096);
    playIntro();
    ASSERT_TRUE(traffic().activeInHierarchy()) << "traffic comes on with the character";
    world.frame();
    const auto cars = outInTheStreets<packages::LaneFollower>();
    const auto walkers = outInTheStreets<packages::WaypointWalker>();
    const auto& counts = *traffic().GetComponent<packages::TrafficRoot>();
    EXPECT_EQ(static_cast<int>(cars.size()), counts.carCount);
    EXPECT_EQ(static_cast<int>(walkers.size()), counts.pedestrianCount);
    // Last positions and distances so far, under the same index as cars and walkers.
    std::vector<Vector3> carsAt, walkersAt;
    std::vector<float> carsDrove(cars.size(), 0.0f), walkersWalked(walkers.size(), 0.0f);
    for (GameObject* car : cars) {
        EXPECT_EQ(car->tag, "Car") << "crashes into it must flash";
        carsAt.push_back(car->transform().position());
    }
    for (GameObject* walker : walkers) {
        EXPECT_EQ(walker->tag, "man") << "a car must knock it down";
        walkersAt.push_back(walker->transform().position());
    }

    // Half the width is the road's edge as seen from the centre line. On a road 8 m wide, a car
    // 3.9 m out passes, and a pedestrian has to be more than 4 m out.
    const float halfRoad = roads().roadWidth / 2;
    for (int second = 0; second < 20; ++second) {
        world.advance(1);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const Vector3 at = cars[i]->transform().position();
            ASSERT_LT(offCentreLine(at), halfRoad)
                << "car " << i << " left the road after " << second << " s";
            // Adding up one-second steps counts a car that circles back to where it began, which a
            // start-to-end distance would miss. A step is a straight line, so bends make the sum
            // fall short of the way driven, never exceed it.
            carsDrove[i] += Vector3::Distance(at, carsAt[i]);
            carsAt[i] = at;
        }
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const Vector3 at = walkers[i]->transform().position();
            walkersWalked[i] += Vector3::Distance(at, walkersAt[i]);
            walkersAt[i] = at;
            const float off = offCentreLine(at);
            ASSERT_GT(off, halfRoad) << "a pedestrian walks in the road";
            ASSERT_LT(off, roads().pavementOffset + 1) << "a pedestrian left the pavement";
        }
    }
    // 60 m in 20 s is an average of 3 m/s, which leaves room for slowing and waiting; the 15 m
    // asked of pedestrians is 0.75 m/s.
    for (std::size_t i = 0; i < cars.size(); ++i)
        EXPECT_GT(carsDrove[i], 60) << "car " << i << " hardly moved in 20 s";
    for (std::size_t i = 0; i < walkers.size(); ++i)
        EXPECT_GT(walkersWalked[i], 15) << "pedestrian " << i << " hardly moved in 20 s";
}

TEST_F(TrafficTest, NoTrafficOnDevicesOfAtMost2050MB) {
    // 2050 is the limit itself, the largest size that still goes without traffic.
    startLevel(0, 2050);
    playIntro();
    world.advance(5);
    EXPECT_FALSE(traffic().activeInHierarchy());
    EXPECT_TRUE(outInTheStreets<packages::LaneFollower>().empty());
    // childCount takes in inactive children too, so 0 means that nothing was created, not merely
    // that it is hidden.
    EXPECT_EQ(traffic().transform().childCount(), 0) << "nothing is even made";
}

TEST_F(TrafficTest, DrivingIntoATrafficCarFlashesTheCrash) {
    startLevel(0, 4096);
    playIntro();
    GameObject& car = find("Players/Car2");
    board(car);
    // The player's car stands in a traffic car's lane, 12 m ahead of it: the traffic car
    // brakes, waits a while, then noses on into it.
    GameObject& other = *outInTheStreets<packages::LaneFollower>().front();
    const Vector3 ahead = other.transform().position() + other.transform().forward() * 12;
    // Only x and z come from the point ahead. The car keeps its own height, since the origins of
    // two vehicles need not sit equally high above the road.
    car.transform().setPositionAndRotation({ahead.x, car.transform().position().y, ahead.z},
                                           other.transform().rotation());
    GameObject& crashEffect = car.transform().GetChild(3)->gameObject();
    const float patience = other.GetComponent<packages::LaneFollower>()->patience;
    bool flashed = false;
    // The limit follows the traffic car's own patience, with 6 s on top for braking and closing
    // the gap. Looking after each frame catches an effect that shows only briefly.
    for (float waited = 0; waited < patience + 6 && !flashed; waited += 1.0f / 60) {
        world.frame();
        flashed = crashEffect.activeSelf();
    }
    EXPECT_TRUE(flashed) << "the crash effect never showed";
}

}  // namespace
