#include "packages/traffic/WaypointWalker.h"

namespace packages {

void WaypointWalker::Update() {
    if (route.empty()) return;
    if (current < 0 || current >= static_cast<int>(route.size())) current = 0;
    const engine::Transform* waypoint = route[static_cast<std::size_t>(current)].get();
    if (!waypoint) return;
    engine::Transform& self = transform();
    const engine::Vector3 toWaypoint = waypoint->position() - self.position();
    const float step = speed * engine().time().deltaTime();
    if (toWaypoint.magnitude() <= step) {
        self.setPosition(waypoint->position());
        current = (current + 1) % static_cast<int>(route.size());
        return;
    }
    self.setPosition(self.position() + toWaypoint.normalized() * step);
}

void WaypointWalker::describe(engine::Describe<WaypointWalker>& d) {
    d.field("route", &WaypointWalker::route)
        .field("speed", &WaypointWalker::speed)
        .field("current", &WaypointWalker::current);
}

ENGINE_REGISTER_COMPONENT(WaypointWalker);

}  // namespace packages
