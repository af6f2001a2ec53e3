/*
 * Drives a car from junction to junction by aiming at a point that slides along its lane. Each
 * physics step, followLane() joins a road if needed, lets advance() move to the next link near a
 * lane's end, picks a speed for corners and obstacles, and hands the aim to driveTowards(), which
 * works the TrafficCarMover. The state shared by these steps is the from, to and next triple;
 * subclasses change the route by overriding nextJunction().
 */
#include "packages/traffic/LaneFollower.h"

#include <algorithm>
#include <cmath>

#include "packages/traffic/RoadNetwork.h"
#include "packages/vehicle/TrafficCarMover.h"
#include "platform/physics/Physics.h"

namespace packages {
namespace {

using engine::Vector3;

// Heading error (degrees) that takes full lock, and from which a turn counts as a corner.
constexpr float kFullLockAngle = 30;
// Slowing for a corner starts this many seconds of cruising before it.
constexpr float kCornerWarning = 1.5f;
// Lifts the obstacle ray this far above the car's position.
constexpr float kRayHeight = 0.8f;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void LaneFollower::Awake() {
    mover_ = GetComponent<TrafficCarMover>();
}

void LaneFollower::FixedUpdate() {
    if (!mover_) return;
    RoadNetwork* roads = network.get();
    // With fewer than two junctions there is no link to drive, so the road queries below must not
    // run.
    if (!roads || roads->junctionCount() < 2) {
        mover_->Move(0, 0, 1, 0);  // no roads: hand brake on where it is
        return;
    }
    followLane(cruiseSpeed);
}

void LaneFollower::followLane(float speed) {
    RoadNetwork& roads = *network;
    // Setting any of the three to -1 makes the car rejoin the nearest road on its next call.
    if (to < 0 || from < 0 || next < 0) joinNearestRoad();
    // This must come before the direction and lane end are read, since it may move the car on to
    // another link.
    const float left = advance();
    const Vector3 along = roads.direction(from, to);
    const Vector3 laneEnd = roads.laneEnd(from, to);
    // Stepping back from the lane's end by the distance left gives the lane point level with the
    // car. With 20 m left and a look-ahead of 6, the aim lies 14 m before the end; with 4 m left
    // it is the end itself.
    const Vector3 besideCar = laneEnd - along * left;
    const Vector3 aim = besideCar + along * std::min(lookAhead, std::max(left, 0.0f));
    const float turn = Vector3::Angle(along, roads.direction(to, next));
    // At a cruise speed of 8 m/s, slowing starts less than 12 m before the end of the lane.
    if (turn > kFullLockAngle && left < cruiseSpeed * kCornerWarning)
        speed = std::min(speed, cornerSpeed);
    const float deltaTime = engine().time().deltaTime();
    driveTowards(aim, clearAhead(deltaTime) ? speed : 0.0f);
}

// Of the link's two directions it takes the one within 90 degrees of the car's nose, so joining
// does not call for a U-turn.
void LaneFollower::joinNearestRoad() {
    RoadNetwork& roads = *network;
    Vector3 onRoad;
    int a = 0, b = 0;
    roads.nearestLink(transform().position(), onRoad, a, b);
    const bool forwards = Vector3::Dot(roads.direction(a, b), transform().forward()) >= 0;
    from = forwards ? a : b;
    to = forwards ? b : a;
    next = nextJunction(to, from);
}

// The distance left is measured along the link, so being off to one side of the lane doesn't
// count. Links shorter than the arrive distance can be passed several in one call; the junction
// count bounds the loop, and 0 is returned if it runs out.
float LaneFollower::advance() {
    RoadNetwork& roads = *network;
    for (int links = 0; links < roads.junctionCount(); ++links) {
        const float left = Vector3::Dot(flat(roads.laneEnd(from, to) - transform().position()),
                                        roads.direction(from, to));
        if (left > arriveDistance) return left;
        // The junction after next is chosen while to still names the one before it; shifting the
        // triple first would give the wrong arrival side.
        const int after = nextJunction(next, to);
        from = to;
        to = next;
        next = after;
    }
    return 0;
}

int LaneFollower::nextJunction(int at, int cameFrom) {
    const auto ways = network->neighbours(at);
    if (ways.empty()) return cameFrom;
    if (ways.size() == 1) return ways[0];  // the road ends: back the way it came
    // The upper bound is left out of the draw. With ways 4, 7 and 9, coming from 7, a pick of 1
    // passes 4, skips 7 and returns 9.
    int pick = engine().random().Range(0, static_cast<int>(ways.size()) - 1);
    // One choice fewer: the way back is skipped over.
    for (std::size_t i = 0; i < ways.size(); ++i) {
        if (ways[i] == cameFrom) continue;
        if (pick-- == 0) return ways[i];
    }
    return ways[0];
}

// The network must be set first. The car keeps its present height, and the lane lies laneOffset to
// the right of the line between the junctions.
void LaneFollower::placeOnLane(int fromJunction, int toJunction, float along) {
    RoadNetwork& roads = *network;
    from = fromJunction;
    to = toJunction;
    next = nextJunction(to, from);
    const Vector3 direction = roads.direction(from, to);
    const Vector3 right = Vector3::Cross(Vector3::up(), direction);
    const Vector3 start = roads.junction(from) + right * roads.laneOffset;
    const float height = transform().position().y;
    const Vector3 place = start + direction * along;
    transform().setPositionAndRotation({place.x, height, place.z},
                                       engine::Quaternion::LookRotation(direction));
    if (mover_) mover_->speed = 0;
}

void LaneFollower::driveTowards(Vector3 point, float speed) {
    const Vector3 toPoint = flat(point - transform().position());
    const float angle = Vector3::SignedAngle(flat(transform().forward()), toPoint, Vector3::up());
    // An error of 15 degrees gives half lock; 30 or more gives full lock.
    const float steer = std::clamp(angle / kFullLockAngle, -1.0f, 1.0f);
    if (std::abs(angle) > kFullLockAngle) speed = std::min(speed, cornerSpeed);
    // At exactly the wanted speed neither flag is set, so the car coasts.
    const bool tooFast = mover_->speed > speed;
    const bool tooSlow = mover_->speed < speed;
    mover_->Move(tooSlow ? 1.0f : 0.0f, tooFast ? -1.0f : 0.0f, 0, steer);
}

bool LaneFollower::clearAhead(float deltaTime) {
    const engine::Transform& car = transform();
    const Vector3 forward = flat(car.forward()).normalized();
    // The ray starts at the front of the car, so brakeDistance counts free road ahead of the
    // bumper, not from the centre.
    const Vector3 origin = car.position() + Vector3::up() * kRayHeight + forward * bumper;
    const bool blocked = engine::Physics::Raycast(scene(), origin, forward, brakeDistance,
                                                  engine::Physics::kDefaultRaycastLayers,
                                                  engine::QueryTriggerInteraction::Ignore);
    // Time builds up only while the way stays blocked, and one clear step resets it. Once past
    // patience the car keeps pushing on until the ray is clear. This relies on one call per
    // physics step.
    blocked_ = blocked ? blocked_ + deltaTime : 0;
    // Two cars nosing into one junction would each wait for the other for ever.
    return !blocked || blocked_ > patience;
}

void LaneFollower::describe(engine::Describe<LaneFollower>& d) {
    d.field("network", &LaneFollower::network)
        .field("cruiseSpeed", &LaneFollower::cruiseSpeed)
        .field("cornerSpeed", &LaneFollower::cornerSpeed)
        .field("lookAhead", &LaneFollower::lookAhead)
        .field("arriveDistance", &LaneFollower::arriveDistance)
        .field("brakeDistance", &LaneFollower::brakeDistance)
        .field("bumper", &LaneFollower::bumper)
        .field("patience", &LaneFollower::patience)
        .field("from", &LaneFollower::from)
        .field("to", &LaneFollower::to)
        .field("next", &LaneFollower::next);
}

ENGINE_REGISTER_COMPONENT(LaneFollower);

}  // namespace packages
