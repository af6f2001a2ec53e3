#include "packages/traffic/LaneFollower.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/TrafficCarMover.h"

namespace packages {
namespace {

// Heading error (degrees) that takes full lock, and from which the car slows to half speed.
constexpr float kFullLockAngle = 30;

engine::Vector3 flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void LaneFollower::FixedUpdate() {
    auto* mover = GetComponent<TrafficCarMover>();
    const engine::Transform* target = waypoint();
    if (!mover) return;
    if (!target) {
        mover->Move(0, 0, 1, 0);  // no lane: hand brake on where it is
        return;
    }
    driveTowards(*mover, *target);
}

const engine::Transform* LaneFollower::waypoint() {
    const int count = static_cast<int>(lane.size());
    if (count == 0) return nullptr;
    if (current < 0 || current >= count) current = 0;
    const engine::Vector3 here = transform().position();
    // Each waypoint reached (or passed close by) hands on to the next; once round the loop at
    // most, so that a lane of one point cannot spin here.
    for (int tries = 0; tries < count; ++tries) {
        const engine::Transform* point = lane[static_cast<std::size_t>(current)].get();
        if (point) {
            const engine::Vector3 toPoint = flat(point->position() - here);
            const bool passed = engine::Vector3::Dot(toPoint, transform().forward()) < 0 &&
                                toPoint.magnitude() < 2 * arriveDistance;
            if (toPoint.magnitude() > arriveDistance && !passed) return point;
        }
        current = (current + 1) % count;
    }
    return lane[static_cast<std::size_t>(current)].get();
}

void LaneFollower::driveTowards(TrafficCarMover& mover, const engine::Transform& target) {
    const engine::Vector3 toTarget = flat(target.position() - transform().position());
    const float angle =
        engine::Vector3::SignedAngle(flat(transform().forward()), toTarget, engine::Vector3::up());
    const float steer = std::clamp(angle / kFullLockAngle, -1.0f, 1.0f);
    const float wanted = std::abs(angle) > kFullLockAngle ? cruiseSpeed / 2 : cruiseSpeed;
    const bool tooFast = mover.speed > wanted;
    mover.Move(tooFast ? 0.0f : 1.0f, tooFast ? -1.0f : 0.0f, 0, steer);
}

void LaneFollower::describe(engine::Describe<LaneFollower>& d) {
    d.field("lane", &LaneFollower::lane)
        .field("cruiseSpeed", &LaneFollower::cruiseSpeed)
        .field("arriveDistance", &LaneFollower::arriveDistance)
        .field("current", &LaneFollower::current);
}

ENGINE_REGISTER_COMPONENT(LaneFollower);

}  // namespace packages
