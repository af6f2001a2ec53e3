#pragma once

#include "platform/core/Core.h"

namespace packages {

// The root of the city traffic: traffic cars (a TrafficCarMover driven by a LaneFollower) and
// pedestrians (WaypointWalker) live below it and run only while it is active.
class TrafficRoot : public engine::Behaviour {
public:
    int carCount = 0;         // cars the root keeps on the roads
    int pedestrianCount = 0;  // walkers it keeps on the pavements

    static void describe(engine::Describe<TrafficRoot>& d);
};

}  // namespace packages
