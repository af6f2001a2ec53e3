#pragma once

#include "packages/minimap/MinimapCamera.h"
#include "platform/core/Core.h"
#include "platform/math/Vector2.h"

namespace packages {

class MinimapRoute;
class RoadNetwork;

// What the minimap shows this moment: the ground around the shown camera's object, north up.
struct MinimapView {
    engine::Vector3 centre;
    float halfWidth = 1;  // metres from the centre to the map's edge
    float heading = 0;    // degrees of the shown object's forward from north, clockwise
    bool marker = false;  // the shown object's minimap marker is on

    // A world point on the map: -1..1 across its width and height, x east, y north; beyond
    // that range it lies off the map.
    engine::Vector2 mapPoint(engine::Vector3 world) const;
};

// The minimap widget: the city's roads seen from above around one minimap camera, the route
// to the goal over them and the player's marker in the middle, turned the way it heads. The
// game hands it the camera of whoever the player is now; the front-end paints it in the
// widget's rectangle.
class MinimapRenderer : public engine::Behaviour {
public:
    engine::Ref<MinimapCamera> shownCamera;
    engine::Ref<RoadNetwork> roads;
    engine::Ref<MinimapRoute> route;

    // False while no enabled camera on an active object is shown.
    bool view(MinimapView& out) const;

    static void describe(engine::Describe<MinimapRenderer>& d);
};

}  // namespace packages
