#pragma once

#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace packages {

class MinimapRoute;

// Where the HUD shows the goal this moment.
struct WaypointMarker {
    engine::Vector2 screen;  // pixels from the screen's bottom-left corner
    bool onScreen = false;   // false: held at the screen's edge, on the side the goal lies
};

// The HUD waypoint system: a marker over the next goal (the end of the minimap's route),
// projected onto the screen with the player camera, the camera of whatever the player is in
// now (the game sets it). A player camera that draws nothing (switched off) gives way to the
// camera that fills the screen, so that the marker sits on the picture the player sees.
class WaypointSystem : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> playerCamera;
    engine::Ref<MinimapRoute> route;

    // Where the marker of a world point is drawn, kept margin pixels inside the screen's
    // edges: a point off the screen ahead is drawn where the line from the screen's centre
    // towards it leaves the screen, a point behind the camera on the bottom edge, on the side
    // it lies towards. False without a camera.
    bool markerPosition(engine::Vector3 world, engine::Vector2 screenSize, float margin,
                        engine::Vector2& screen) const;
    // The goal's marker; false with no goal, when the player itself is the goal, or with no
    // camera.
    bool goalMarker(engine::Vector2 screenSize, float margin, WaypointMarker& marker) const;
    // The camera the markers are projected with, or null.
    const engine::Camera* projectionCamera() const;

    static void describe(engine::Describe<WaypointSystem>& d);
};

}  // namespace packages
