#pragma once

#include "app/desktop/QuadBatch.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/core/Ref.h"

namespace engine {
class Scene;
}

namespace app::desktop {

// Paints the HUD waypoint marker over the 3D picture: a diamond over the goal, or, with the
// goal off the screen, held at the edge with a needle pointing out towards it.
class WaypointPainter {
public:
    explicit WaypointPainter(QuadBatch& quads) : quads_(quads) {}

    void paint(engine::Scene& scene, engine::Vector2 screen, float unscaledTime);

private:
    packages::WaypointSystem* systemOf(engine::Scene& scene, float unscaledTime);

    QuadBatch& quads_;
    engine::Ref<packages::WaypointSystem> system_;
    const engine::Scene* searched_ = nullptr;
    float searchedAt_ = -1;
};

}  // namespace app::desktop
