/*
 * Turns the route's goal into a screen position for the HUD. goalMarker finds the goal and decides
 * whether it deserves a marker, then markerPosition projects it and holds it inside the margins.
 * Both use projectionCamera, so the position and the onScreen flag come from the same view.
 */
#include "packages/waypoints/WaypointSystem.h"

#include <algorithm>
#include <cmath>

#include "packages/minimap/MinimapRoute.h"
#include "packages/waypoints/WaypointPlayer.h"

namespace packages {

const engine::Camera* WaypointSystem::projectionCamera() const {
    const engine::Camera* camera = playerCamera.get();
    if (camera && camera->isActiveAndEnabled()) return camera;
    return engine::Camera::drawingScreen(scene());
}

bool WaypointSystem::markerPosition(engine::Vector3 world, engine::Vector2 screenSize, float margin,
                                    engine::Vector2& screen) const {
    const engine::Camera* camera = projectionCamera();
    if (!camera) return false;
    const engine::Vector3 point = camera->WorldToScreenPoint(world, screenSize);
    const engine::Vector2 low{margin, margin};
    // On a screen narrower than two margins high would fall below low, which std::clamp does not
    // allow.
    const engine::Vector2 high{std::max(margin, screenSize.x - margin),
                               std::max(margin, screenSize.y - margin)};
    if (point.z < 0) {
        // Behind the camera the projection comes out mirrored.
        screen = {std::clamp(screenSize.x - point.x, low.x, high.x), low.y};
        return true;
    }
    const engine::Vector2 centre = (low + high) * 0.5f;
    const engine::Vector2 offset{point.x - centre.x, point.y - centre.y};
    const engine::Vector2 reach = (high - low) * 0.5f;
    // The share of the offset that still fits inside the edges.
    const float across = std::abs(offset.x) > reach.x ? reach.x / std::abs(offset.x) : 1.0f;
    const float upDown = std::abs(offset.y) > reach.y ? reach.y / std::abs(offset.y) : 1.0f;
    // One share scales both axes, which keeps the direction from the centre. On a 1000 by 600
    // screen with margin 50, reach is 450 by 250; an offset of (900, 250) has shares 0.5 and 1, so
    // it shrinks to (450, 125) and the marker lands at (950, 425).
    screen = centre + offset * std::min(across, upDown);
    return true;
}

bool WaypointSystem::goalMarker(engine::Vector2 screenSize, float margin,
                                WaypointMarker& marker) const {
    const MinimapRoute* line = route.get();
    const engine::GameObject* goal = line ? line->destinationPoint.get() : nullptr;
    if (!goal || !goal->activeInHierarchy()) return false;
    const auto* player = goal->GetComponent<WaypointPlayer>();
    // A disabled WaypointPlayer does not count, so a goal carrying one is still marked.
    if (player && player->enabled()) return false;
    const engine::Vector3 world = goal->transform().position();
    if (!markerPosition(world, screenSize, margin, marker.screen)) return false;
    // marker.screen is already held inside the edges and cannot tell whether the goal was in view,
    // so the raw projection is needed. The camera is not null here, because markerPosition has
    // just succeeded with it.
    const engine::Vector3 seen = projectionCamera()->WorldToScreenPoint(world, screenSize);
    marker.onScreen = seen.z > 0 && seen.x >= margin && seen.x <= screenSize.x - margin &&
                      seen.y >= margin && seen.y <= screenSize.y - margin;
    return true;
}

void WaypointSystem::describe(engine::Describe<WaypointSystem>& d) {
    d.field("playerCamera", &WaypointSystem::playerCamera).field("route", &WaypointSystem::route);
}

ENGINE_REGISTER_COMPONENT(WaypointSystem);

}  // namespace packages
