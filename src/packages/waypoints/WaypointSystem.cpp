#include "packages/waypoints/WaypointSystem.h"

namespace packages {

void WaypointSystem::describe(engine::Describe<WaypointSystem>& d) {
    d.field("playerCamera", &WaypointSystem::playerCamera);
}

ENGINE_REGISTER_COMPONENT(WaypointSystem);

}  // namespace packages
