#pragma once

#include <span>
#include <vector>

#include "platform/core/Core.h"

namespace packages {

// One straight road of the city, along its centre line.
struct Road {
    engine::Vector3 from;
    engine::Vector3 to;

    static void describe(engine::Describe<Road>& d);
};

// The city's road graph, made from its straight roads: every crossing of two roads and every
// road end is a junction, and the stretches between neighbouring junctions are its links.
// Traffic drives it on the right, pedestrians walk the pavements beside it and the minimap
// routes along it. The graph is made on first use, from the fields as they are then.
class RoadNetwork : public engine::Behaviour {
public:
    std::vector<Road> roads;
    float roadWidth = 12;         // kerb to kerb
    float laneOffset = 3;         // centre line to the middle of a lane
    float pavementOffset = 7.5f;  // centre line to where pedestrians walk

    int junctionCount();
    engine::Vector3 junction(int index);
    std::span<const int> neighbours(int index);

    // The junction nearest a point, or -1 on an empty network.
    int nearestJunction(engine::Vector3 point);
    // The point of the roads' centre lines nearest a point, and the link it lies on (its two
    // junctions). False on an empty network.
    bool nearestLink(engine::Vector3 point, engine::Vector3& onRoad, int& from, int& to);
    // Where the lane from junction `from` to junction `to` ends, just before the junction: the
    // point a car turns at.
    engine::Vector3 laneEnd(int from, int to);
    // Unit direction from one junction to another, flat; right of it is where its lane runs.
    engine::Vector3 direction(int from, int to);

    // The shortest way from a point to another along the roads: the start, the road point
    // beside it, the junctions between, the road point beside the end, the end. Out keeps its
    // capacity from call to call. An empty network gives the straight line.
    void route(engine::Vector3 start, engine::Vector3 end, std::vector<engine::Vector3>& out);

    static void describe(engine::Describe<RoadNetwork>& d);

private:
    void build();
    int junctionAt(engine::Vector3 point);
    void link(int a, int b);
    // Distances along the roads to every junction from the nearer of two starting junctions,
    // each already some way from the start, into distance_ and previous_.
    void search(int first, float firstDistance, int second, float secondDistance);

    bool built_ = false;
    std::vector<engine::Vector3> junctions_;
    std::vector<std::vector<int>> links_;
    std::vector<float> distance_;
    std::vector<int> previous_;
    std::vector<bool> done_;
};

}  // namespace packages
