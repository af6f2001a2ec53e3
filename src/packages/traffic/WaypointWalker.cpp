/*
 * Moves its object at a steady speed from waypoint to waypoint and starts over after the last.
 * waypointCount() and waypoint() choose between route and path by the same test, so count and
 * index refer to one list.
 */
#include "packages/traffic/WaypointWalker.h"

namespace packages {

int WaypointWalker::waypointCount() const {
    return static_cast<int>(route.empty() ? path.size() : route.size());
}

bool WaypointWalker::waypoint(int index, engine::Vector3& point) const {
    const auto at = static_cast<std::size_t>(index);
    if (route.empty()) {
        point = path[at];
        return true;
    }
    const engine::Transform* object = route[at].get();
    if (!object) return false;
    point = object->position();
    return true;
}

void WaypointWalker::Update() {
    const int count = waypointCount();
    if (count == 0) return;
    // current can be set from outside, and waypoint() does not check its index.
    if (current < 0 || current >= count) current = 0;
    engine::Vector3 target;
    if (!waypoint(current, target)) return;
    engine::Transform& self = transform();
    const engine::Vector3 toWaypoint = target - self.position();
    const float step = speed * engine().time().deltaTime();
    // Landing on the target when a step would reach it prevents overshooting; at 1.4 m/s and 0.02
    // s that is within 0.028 m.
    if (toWaypoint.magnitude() <= step) {
        self.setPosition(target);
        current = (current + 1) % count;
        return;
    }
    const engine::Vector3 heading = toWaypoint.normalized();
    const engine::Vector3 facing{heading.x, 0, heading.z};
    // A nearly vertical move has no direction on the ground to face, so the rotation is kept.
    if (facing.magnitude() > 1e-3f)
        self.setPositionAndRotation(self.position() + heading * step,
                                    engine::Quaternion::LookRotation(facing));
    else
        self.setPosition(self.position() + heading * step);
}

void WaypointWalker::describe(engine::Describe<WaypointWalker>& d) {
    d.field("route", &WaypointWalker::route)
        .field("path", &WaypointWalker::path)
        .field("speed", &WaypointWalker::speed)
        .field("current", &WaypointWalker::current);
}

ENGINE_REGISTER_COMPONENT(WaypointWalker);

}  // namespace packages
