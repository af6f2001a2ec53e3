/*
 * Turns a lane-following car into one that hunts the active waypoint player. Each physics step it
 * refreshes its quarry, then takes the first case that applies: reversing after a hit, ramming a
 * close and visible quarry straight on, or following the roads. On the roads the base class drives
 * as usual, but the overridden nextJunction() leads it towards the quarry. With no quarry it
 * wanders like ordinary traffic, at chase speed.
 */
#include "packages/traffic/PoliceChaser.h"

#include <limits>

#include "packages/traffic/RoadNetwork.h"
#include "packages/vehicle/TrafficCarMover.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace packages {
namespace {

using engine::Vector3;

// The player changes role seldom: looking for it twice a second is plenty.
constexpr float kLookInterval = 0.5f;
// Both ends of the sight ray are raised by this much, so it doesn't run along the ground.
constexpr float kEyeHeight = 1.0f;

}  // namespace

void PoliceChaser::FixedUpdate() {
    if (!mover_) return;
    const float deltaTime = engine().time().deltaTime();
    lookForQuarry(deltaTime);
    // Reversing comes before ramming; otherwise a car touching its quarry would keep pressing
    // against it.
    if (backingOff_ > 0) {
        backingOff_ -= deltaTime;
        mover_->Move(0, -1, 0, 0);
        return;
    }
    const engine::GameObject* target = quarry_.get();
    const bool close = target && Vector3::Distance(target->transform().position(),
                                                   transform().position()) < ramRange;
    // The distance test comes first and spares the ray cast while the quarry is far away.
    if (close && inPlainSight(*target)) {
        ramming_ = true;
        driveTowards(target->transform().position(), ramSpeed);
        return;
    }
    if (ramming_) {
        ramming_ = false;
        // Ramming may have taken the car far from its old link, so the stale triple is dropped and
        // followLane() joins afresh.
        from = to = next = -1;  // back onto the nearest road
    }
    RoadNetwork* roads = network.get();
    if (!roads || roads->junctionCount() < 2) {
        mover_->Move(0, 0, 1, 0);
        return;
    }
    followLane(chaseSpeed);
}

void PoliceChaser::lookForQuarry(float deltaTime) {
    sinceLook_ -= deltaTime;
    // The interval applies only while a quarry is held; without one the search runs every step.
    if (sinceLook_ > 0 && quarry_) return;
    sinceLook_ = kLookInterval;
    // Cleared before the search, so a player who is no longer active is dropped even if nobody
    // replaces them.
    quarry_ = nullptr;
    scene().visitInHierarchyOrder([&](engine::GameObject& object) {
        const auto* player = object.GetComponent<WaypointPlayer>();
        if (!player || !player->isActiveAndEnabled()) return false;
        quarry_ = &object;
        return true;
    });
}

// The ray is only as long as the distance to the target, so hitting nothing means nothing stands
// between. A hit on the quarry itself also counts as sight.
bool PoliceChaser::inPlainSight(const engine::GameObject& target) const {
    const Vector3 eye = transform().position() + Vector3::up() * kEyeHeight;
    const Vector3 toTarget = target.transform().position() + Vector3::up() * kEyeHeight - eye;
    engine::RaycastHit hit;
    const bool struck = engine::Physics::Raycast(
        scene(), eye, toTarget.normalized(), hit, toTarget.magnitude(),
        engine::Physics::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
    if (!struck) return true;
    // The rigid body's object is preferred, since the collider struck may sit on a child of it.
    const engine::GameObject* struckObject =
        hit.rigidbody ? &hit.rigidbody->gameObject()
                      : (hit.transform ? &hit.transform->gameObject() : nullptr);
    return isQuarry(struckObject);
}

// Walks up the parents, so a part of the quarry, at any depth, counts as the quarry. Without a
// quarry the answer is false.
bool PoliceChaser::isQuarry(const engine::GameObject* object) const {
    const engine::GameObject* target = quarry_.get();
    for (; object && target; object = object->transform().parent()
                                          ? &object->transform().parent()->gameObject()
                                          : nullptr)
        if (object == target) return true;
    return false;
}

void PoliceChaser::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* struck =
        collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    // A fresh hit while already reversing starts the full time again.
    if (isQuarry(struck)) backingOff_ = backOffTime;
}

// Of the ways on, the one whose far end lies nearest the player.
int PoliceChaser::nextJunction(int at, int cameFrom) {
    const engine::GameObject* target = quarry_.get();
    if (!target) return LaneFollower::nextJunction(at, cameFrom);
    RoadNetwork& roads = *network;
    const Vector3 goal = target->transform().position();
    // Stays the answer if the junction has no neighbours.
    int best = cameFrom;
    float nearest = std::numeric_limits<float>::infinity();
    for (int way : roads.neighbours(at)) {
        // The way back is allowed only at a dead end, where it is the single way on.
        if (way == cameFrom && roads.neighbours(at).size() > 1) continue;
        // The goal is put at height 0, so the player's own height has no effect on the choice.
        // Ways 40 m and 25 m from the goal give the second; on a tie the first listed stays.
        const float distance = Vector3::Distance(roads.junction(way), {goal.x, 0, goal.z});
        if (distance < nearest) {
            nearest = distance;
            best = way;
        }
    }
    return best;
}

void PoliceChaser::describe(engine::Describe<PoliceChaser>& d) {
    // Brings in the lane follower's own fields, which this class still drives by.
    d.inherit<LaneFollower>()
        .field("chaseSpeed", &PoliceChaser::chaseSpeed)
        .field("ramSpeed", &PoliceChaser::ramSpeed)
        .field("ramRange", &PoliceChaser::ramRange)
        .field("backOffTime", &PoliceChaser::backOffTime);
}

ENGINE_REGISTER_COMPONENT(PoliceChaser);

}  // namespace packages
