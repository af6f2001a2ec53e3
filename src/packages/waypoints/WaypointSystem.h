#pragma once

#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace packages {

// The HUD waypoint system: projects its markers onto the screen with the player camera, the
// camera of whatever the player is in now (the game sets it).
class WaypointSystem : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> playerCamera;

    // Where the marker of a world point is drawn, in pixels from the screen's bottom-left
    // corner, kept margin pixels inside the screen's edges. A point behind the camera is
    // drawn on the bottom edge, on the side it lies towards. False without a player camera.
    bool markerPosition(engine::Vector3 world, engine::Vector2 screenSize, float margin,
                        engine::Vector2& screen) const;

    static void describe(engine::Describe<WaypointSystem>& d);
};

}  // namespace packages
