#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace packages {

class LaneFollower;
class RoadNetwork;
class WaypointWalker;

// The root of the city traffic. The first time it is active it puts up to carCount traffic
// cars on the lanes of its road network and pedestrianCount walkers on the pavements, copied
// in turn from its templates, as its children; they run only while it is active and are kept
// from then on. A walker knocked down (switched off) walks again on another pavement after a
// while, so the streets keep their count.
class TrafficRoot : public engine::Behaviour {
public:
    int carCount = 0;         // cars the root keeps on the roads
    int pedestrianCount = 0;  // walkers it keeps on the pavements
    engine::Ref<RoadNetwork> network;
    std::vector<engine::Ref<engine::GameObject>> carTemplates;         // each with a LaneFollower
    std::vector<engine::Ref<engine::GameObject>> pedestrianTemplates;  // each with a WaypointWalker
    float carGap = 15;             // metres kept between the cars placed
    float pavementHeight = 0.12f;  // walkers stand on the kerb
    float returnDelay = 10;        // seconds before a knocked-down walker is back

    void Start() override;
    void Update() override;

    int carsOut() const { return static_cast<int>(cars_.size()); }
    int pedestriansOut() const { return static_cast<int>(walkers_.size()); }

    static void describe(engine::Describe<TrafficRoot>& d);

private:
    void spawnCars();
    void spawnPedestrians();
    // A road picked at random: a junction and one of its neighbours; false at a dead end.
    bool randomRoad(int& from, int& to);
    bool placeCar(LaneFollower& car);
    // A loop round a block, on the pavement beside a random link; false if none closes.
    bool placeWalker(WaypointWalker& walker);
    bool pavementLoop(int from, int to, float side, std::vector<engine::Vector3>& corners);

    std::vector<LaneFollower*> cars_;
    std::vector<WaypointWalker*> walkers_;
    std::vector<float> away_;  // seconds each walker has been off the street
};

}  // namespace packages
