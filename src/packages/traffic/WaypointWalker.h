#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace packages {

// A pedestrian of the city: walks its route of waypoints in a loop while enabled. Avoiding
// cars and other walkers comes with the traffic issue.
class WaypointWalker : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> route;
    float speed = 1.4f;  // metres per second
    int current = 0;     // the waypoint it heads for

    void Update() override;

    static void describe(engine::Describe<WaypointWalker>& d);
};

}  // namespace packages
