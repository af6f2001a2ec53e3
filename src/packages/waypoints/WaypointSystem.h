#pragma once

#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace packages {

// The HUD waypoint system: projects its markers onto the screen with the player camera, the
// camera of whatever the player is in now. Drawing the markers comes with the presentation
// issue; the game sets the camera.
class WaypointSystem : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> playerCamera;

    static void describe(engine::Describe<WaypointSystem>& d);
};

}  // namespace packages
