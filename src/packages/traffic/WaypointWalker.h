#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace packages {

// A pedestrian of the city: walks a loop of waypoints while enabled, facing the way it goes.
// The waypoints are either objects of the scene (route) or, for the walkers the traffic puts
// on the pavements, points in the world (path); the route wins when both are given.
class WaypointWalker : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> route;
    std::vector<engine::Vector3> path;
    float speed = 1.4f;  // metres per second
    int current = 0;     // the waypoint it heads for

    void Update() override;

    static void describe(engine::Describe<WaypointWalker>& d);

private:
    int waypointCount() const;
    // False for a route object that is gone.
    bool waypoint(int index, engine::Vector3& point) const;
};

}  // namespace packages
