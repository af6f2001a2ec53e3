#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace packages {

class TrafficCarMover;

// Drives a traffic car along its lane: a loop of waypoints, steering the TrafficCarMover on
// the same object towards the next one at cruising speed, slower through sharp turns.
class LaneFollower : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> lane;
    float cruiseSpeed = 8;     // m/s
    float arriveDistance = 3;  // metres from a waypoint at which the next one is taken
    int current = 0;           // the waypoint it heads for

    void FixedUpdate() override;

    static void describe(engine::Describe<LaneFollower>& d);

private:
    // The waypoint to head for, moving on past those reached; null without a lane.
    const engine::Transform* waypoint();
    void driveTowards(TrafficCarMover& mover, const engine::Transform& target);
};

}  // namespace packages
