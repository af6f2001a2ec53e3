#pragma once

#include "platform/core/Core.h"

namespace packages {

class RoadNetwork;
class TrafficCarMover;

// Drives a traffic car along the city's roads: it keeps to the right-hand lane of its link,
// takes a turn at every junction (never back the way it came unless the road ends), slows for
// corners, and brakes for whatever stands in its lane ahead. It steers the TrafficCarMover on
// the same object.
class LaneFollower : public engine::Behaviour {
public:
    engine::Ref<RoadNetwork> network;
    float cruiseSpeed = 8;     // m/s
    float cornerSpeed = 4;     // m/s through turns
    float lookAhead = 6;       // metres along the lane it aims at
    float arriveDistance = 3;  // metres before a lane's end at which it turns onto the next
    float brakeDistance = 8;   // free road it wants ahead of its bumper
    float bumper = 2.4f;       // from its centre to its front
    float patience = 4;        // seconds it waits for a blocked lane before pushing on

    // The link it drives, from one junction to the next, and the junction it turns to after;
    // -1 until it has joined the road nearest to it.
    int from = -1;
    int to = -1;
    int next = -1;

    void Awake() override;
    void FixedUpdate() override;

    // Puts the car on the lane of the link from one junction to another, some metres along it.
    void placeOnLane(int fromJunction, int toJunction, float along);

    static void describe(engine::Describe<LaneFollower>& d);

protected:
    // The junction to turn to at `at`, coming from `cameFrom`.
    virtual int nextJunction(int at, int cameFrom);
    // Drives the lane it is on, at most at a speed.
    void followLane(float speed);
    // Steers towards a point, speeding up or braking to a speed.
    void driveTowards(engine::Vector3 point, float speed);
    // Free road ahead: false while something solid stands within the brake distance.
    bool clearAhead(float deltaTime);

    TrafficCarMover* mover_ = nullptr;

private:
    void joinNearestRoad();
    // Moves on to the next link once the lane's end is near; the metres left to it.
    float advance();

    float blocked_ = 0;  // seconds the lane has been blocked
};

}  // namespace packages
