#include "app/AutoplayPilot.h"

#include <cmath>
#include <limits>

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
// Metres a way keeps from a place where the vehicle was stopped.
constexpr float kBlockedClearance = 6;
// Metres ahead of the vehicle at which what stopped it stands.
constexpr float kBlockAhead = 3;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

float flatDistance(Vector3 a, Vector3 b) {
    return flat(b - a).magnitude();
}

float distanceToSegment(Vector3 point, Vector3 from, Vector3 to) {
    const Vector3 along = flat(to - from);
    const float length = along.sqrMagnitude();
    const float t =
        length > 0 ? Mathf::Clamp01(Vector3::Dot(flat(point - from), along) / length) : 0;
    return flatDistance(point, from + along * t);
}

float length(const std::vector<Vector3>& route) {
    float total = 0;
    for (std::size_t i = 1; i < route.size(); ++i) total += flatDistance(route[i - 1], route[i]);
    return total;
}

// Metres below its goal at which the helicopter only climbs.
constexpr float kTakeOffClimb = 10;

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
    if (roads) {
        roads->route(from, goalAt, route_);
        if (!clear(route_, goalAt)) planAround(*roads, from, goalAt);
    } else {
        route_.assign({from, goalAt});
    }
    next_ = route_.size() > 1 ? 1 : 0;
}

void AutoplayPilot::planAround(packages::RoadNetwork& roads, Vector3 from, Vector3 goal) {
    float best = std::numeric_limits<float>::infinity();
    for (int via = 0; via < roads.junctionCount(); ++via) {
        const Vector3 junction = roads.junction(via);
        roads.route(from, junction, detour_);
        roads.route(junction, goal, leg_);
        detour_.insert(detour_.end(), leg_.begin() + 1, leg_.end());
        if (!clear(detour_, goal)) continue;
        const float total = length(detour_);
        if (total < best) {
            best = total;
            route_ = detour_;
        }
    }
}

// A blocked place at the goal itself cannot be kept clear of. The way starts beside the
// vehicle, which may stand by a blocked place: one behind where the way sets off is left.
bool AutoplayPilot::clear(const std::vector<Vector3>& route, Vector3 goal) const {
    for (const Vector3& place : blocked_) {
        if (flatDistance(place, goal) < kBlockedClearance) continue;
        for (std::size_t i = 2; i < route.size(); ++i) {
            const bool behindStart =
                i == 2 && Vector3::Dot(flat(place - route[1]), flat(route[2] - route[1])) < 0;
            if (!behindStart &&
                distanceToSegment(place, route[i - 1], route[i]) < kBlockedClearance)
                return false;
        }
    }
    return true;
}

void AutoplayPilot::forget() {
    goal_ = nullptr;
    route_.clear();
    progressFor_ = unstickFor_ = 0;
    turningRound_ = false;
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
    const Vector3 target = nextPoint(at, kCarReach);
    const float angle = turnAngle(forward, target - at);
    // Backing with the wheels turned the other way swings the nose towards the way.
    const float swingSteer = angle > 0 ? -1.0f : 1.0f;
    if (unstickFor_ > 0) {
        unstickFor_ -= deltaTime;
        controls.vertical = unstickThrottle_;
        controls.horizontal = unstickThrottle_ < 0 ? swingSteer : -swingSteer;
        return controls;
    }
    // A way that leads back is taken by turning round: backing until it is beside the car.
    if (std::abs(angle) > kTurnRoundAngle) turningRound_ = true;
    if (std::abs(angle) < kTurnedRoundAngle) turningRound_ = false;
    if (turningRound_) {
        controls.vertical = -1;
        controls.horizontal = swingSteer;
    } else {
        controls.horizontal = Mathf::Clamp(angle / 30, -1.0f, 1.0f);
        const float wanted = std::abs(angle) > 60 ? kCornering : safeSpeed(at);
        if (speed < wanted)
            controls.vertical = 1;
        else if (speed > wanted + 6)
            controls.vertical = -0.6f;
    }
    keepProgress(at, forward * (controls.vertical < 0 ? -1.0f : 1.0f), deltaTime,
                 controls.vertical < 0);
    return controls;
}

// Driving on and getting nowhere: it has run into something, to be backed out of and kept
// clear of.
void AutoplayPilot::keepProgress(Vector3 at, Vector3 heading, float deltaTime, bool reversing) {
    if (progressFor_ == 0 || flatDistance(at, progressFrom_) > kLeastProgress) {
        progressFrom_ = at;
        progressFor_ = deltaTime;
        return;
    }
    progressFor_ += deltaTime;
    if (progressFor_ < kProgressWindow) return;
    progressFor_ = 0;
    unstickFor_ = kUnstickFor;
    unstickThrottle_ = reversing ? 1.0f : -1.0f;
    if (reversing) return;
    const Vector3 place = at + flat(heading).normalized() * kBlockAhead;
    for (const Vector3& known : blocked_)
        if (flatDistance(known, place) < kBlockedClearance) return;
    blocked_.push_back(place);
    goal_ = nullptr;  // planned again, round it
}

PilotControls AutoplayPilot::fly(Vector3 at, Vector3 forward, Vector3 goal) {
    PilotControls controls;
    const Vector3 toGoal = goal - at;
    const float angle = turnAngle(forward, toGoal);
    controls.horizontal = Mathf::Clamp(angle / 25, -1.0f, 1.0f);
    controls.lift = toGoal.y > 1.5f;
    controls.sink = toGoal.y < -1.5f;
    // Straight up off the pad first: turning or pressing on low down meets what stands round it.
    if (toGoal.y > kTakeOffClimb) {
        controls.horizontal = 0;
        return controls;
    }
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
