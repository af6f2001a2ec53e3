/*
 * Works out what the minimap shows from the shown camera's object: its position, heading and
 * marker state. view() fills a MinimapView, whose mapPoint() then turns world positions into map
 * coordinates.
 */
#include "packages/minimap/MinimapRenderer.h"

#include <algorithm>
#include <cmath>

#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/traffic/RoadNetwork.h"

namespace packages {

engine::Vector2 MinimapView::mapPoint(engine::Vector3 world) const {
    // With the centre at x 100 and a half width of 40, a world x of 120 maps to 0.5.
    return {(world.x - centre.x) / halfWidth, (world.z - centre.z) / halfWidth};
}

bool MinimapRenderer::view(MinimapView& out) const {
    const MinimapCamera* camera = shownCamera.get();
    if (!camera || !camera->isActiveAndEnabled()) return false;
    const engine::Transform& shown = camera->transform();
    out.centre = shown.position();
    // At least one metre, because mapPoint() divides by it.
    out.halfWidth = std::max(camera->size, 1.0f);
    const engine::Vector3 forward = shown.forward();
    // Taking x before z measures from north clockwise: facing +z gives 0 degrees, +x gives 90.
    out.heading = std::atan2(forward.x, forward.z) * 57.29578f;
    const auto* marker = camera->GetComponent<MinimapMarker>();
    out.marker = marker && marker->enabled();
    return true;
}

void MinimapRenderer::describe(engine::Describe<MinimapRenderer>& d) {
    d.field("shownCamera", &MinimapRenderer::shownCamera)
        .field("roads", &MinimapRenderer::roads)
        .field("route", &MinimapRenderer::route);
}

ENGINE_REGISTER_COMPONENT(MinimapRenderer);

}  // namespace packages
