#include "app/AutoplayPilot.h"

#include <cmath>

#include "packages/traffic/RoadNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace app {

using engine::Mathf;
using engine::Vector3;

namespace {

// Enough for any way through the city, so that planning again allocates nothing.
constexpr std::size_t kRoutePoints = 256;
// Metres the goal may move before the way to it is planned again.
constexpr float kReplanDistance = 3;
// Metres before a route point at which a car turns for the next.
constexpr float kCarReach = 6;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

float flatDistance(Vector3 a, Vector3 b) {
    return flat(b - a).magnitude();
}

}  // namespace

void AutoplayPilot::plan(packages::RoadNetwork* roads, Vector3 from,
                         const engine::GameObject& goal) {
    const Vector3 goalAt = goal.transform().position();
    if (&goal == goal_ && !route_.empty() &&
        Vector3::Distance(goalAt, plannedGoal_) < kReplanDistance)
        return;
    goal_ = &goal;
    plannedGoal_ = goalAt;
    if (route_.capacity() < kRoutePoints) route_.reserve(kRoutePoints);
    if (roads)
        roads->route(from, goalAt, route_);
    else
        route_.assign({from, goalAt});
    next_ = route_.size() > 1 ? 1 : 0;
}

void AutoplayPilot::forget() {
    goal_ = nullptr;
    route_.clear();
    stuckFor_ = backingOutFor_ = 0;
}

// A point within reach, or one the walker or driver has already passed (its way on leads
// back), is done with.
Vector3 AutoplayPilot::nextPoint(Vector3 at, float reach) {
    if (route_.empty()) return at;
    while (next_ + 1 < route_.size()) {
        const Vector3 point = route_[next_];
        const Vector3 onward = flat(route_[next_ + 1] - point);
        const bool passed = Vector3::Dot(flat(at - point), onward) > 0;
        if (flatDistance(at, point) > reach && !passed) break;
        ++next_;
    }
    return route_[next_];
}

float AutoplayPilot::safeSpeed(Vector3 at) const {
    if (next_ == 0 || next_ + 1 >= route_.size()) return kCruise;
    const Vector3 in = route_[next_] - route_[next_ - 1];
    const Vector3 out = route_[next_ + 1] - route_[next_];
    if (std::abs(turnAngle(in, out)) < 25) return kCruise;
    const float distance = flatDistance(at, route_[next_]);
    return Mathf::Clamp(kCornering + (distance - 2 * kCarReach) * 1.2f, kCornering, kCruise);
}

PilotControls AutoplayPilot::drive(Vector3 at, Vector3 forward, float speed, float deltaTime) {
    PilotControls controls;
    if (backingOutFor_ > 0) {
        backingOutFor_ -= deltaTime;
        controls.vertical = -1;
        controls.horizontal = backOutSteer_;
        return controls;
    }
    const Vector3 target = nextPoint(at, kCarReach);
    const float angle = turnAngle(forward, target - at);
    controls.horizontal = Mathf::Clamp(angle / 30, -1.0f, 1.0f);
    const float wanted = std::abs(angle) > 60 ? kCornering : safeSpeed(at);
    if (speed < wanted)
        controls.vertical = 1;
    else if (speed > wanted + 6)
        controls.vertical = -0.6f;

    // Throttle held and the car not moving: it has run into something.
    stuckFor_ = controls.vertical > 0 && std::abs(speed) < 2 ? stuckFor_ + deltaTime : 0;
    if (stuckFor_ > kStuckAfter) {
        stuckFor_ = 0;
        backingOutFor_ = kBackOutFor;
        backOutSteer_ = controls.horizontal >= 0 ? -1.0f : 1.0f;
    }
    return controls;
}

PilotControls AutoplayPilot::fly(Vector3 at, Vector3 forward, Vector3 goal) {
    PilotControls controls;
    const Vector3 toGoal = goal - at;
    const float angle = turnAngle(forward, toGoal);
    controls.horizontal = Mathf::Clamp(angle / 25, -1.0f, 1.0f);
    controls.lift = toGoal.y > 1.5f;
    controls.sink = toGoal.y < -1.5f;
    // Height first when the goal is close: it is passed through, not flown under.
    const bool tooLow = std::abs(toGoal.y) > 5 && flatDistance(at, goal) < 40;
    if (!tooLow) controls.vertical = std::abs(angle) < 30 ? 1.0f : 0.2f;
    return controls;
}

float AutoplayPilot::heading(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

float AutoplayPilot::turnAngle(Vector3 from, Vector3 to) {
    return Mathf::DeltaAngle(heading(from), heading(to));
}

}  // namespace app
