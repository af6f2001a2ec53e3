#include "packages/waypoints/WaypointSystem.h"

#include <algorithm>

namespace packages {

bool WaypointSystem::markerPosition(engine::Vector3 world, engine::Vector2 screenSize, float margin,
                                    engine::Vector2& screen) const {
    const engine::Camera* camera = playerCamera.get();
    if (!camera) return false;
    const engine::Vector3 point = camera->WorldToScreenPoint(world, screenSize);
    screen = {point.x, point.y};
    if (point.z < 0) {
        // Behind the camera the projection comes out mirrored.
        screen = {screenSize.x - point.x, margin};
    }
    screen.x = std::clamp(screen.x, margin, std::max(margin, screenSize.x - margin));
    screen.y = std::clamp(screen.y, margin, std::max(margin, screenSize.y - margin));
    return true;
}

void WaypointSystem::describe(engine::Describe<WaypointSystem>& d) {
    d.field("playerCamera", &WaypointSystem::playerCamera);
}

ENGINE_REGISTER_COMPONENT(WaypointSystem);

}  // namespace packages
